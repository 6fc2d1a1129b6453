#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// A goal entry of the collect event's mission list. Its look comes from its template alone: the entry has nothing
/// to fill in.
class MissionItem : public Component {
public:
  /// Takes the entry's index and keeps nothing of it.
  void Init(int idx);
};
