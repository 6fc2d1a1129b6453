#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Animator;
class Label;
}  // namespace Platform

/// The coins that a cleared level has earned so far, counted up while the end-of-level bonus turns the moves left into
/// coins. Every new value hops, so the player sees each coin land.
class IngameCoinInfo : public Component {
public:
  int Count() const { return count; }
  /// Stores the value and shows it.
  void Count(int value);
  void Refresh();

  int count = 0;
  Ref<Label> textCount;
  /// Has the state "Collect".
  Ref<Animator> anim;

  DESCRIBE(IngameCoinInfo, count, textCount, anim)
};
