#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class LocalizedLabel;
}

/// The "Level 12" label of the play button and the start popup, which reads "Round 12" while the player is in a
/// league.
class LevelTextLocalizer : public Component {
public:
  /// The term for the player's state now, with `gid` as its level. A label without its localiser is left alone.
  void Initialize(int gid);

  /// The term the play label uses now.
  static const char* Term();

  /// The label on the same node, found when missing.
  Ref<LocalizedLabel> levelLocal;
};
