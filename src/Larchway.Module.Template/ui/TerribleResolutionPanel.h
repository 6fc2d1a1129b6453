#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// On a panel that spans its parent's height: on a tall screen it keeps to the middle 86 percent of that height, out of
/// the rounded corners and system bars. It looks once, when it wakes.
class TerribleResolutionPanel : public Component {
public:
  static constexpr float kAnchorMinY = 0.07f;
  static constexpr float kAnchorMaxY = 0.93f;

private:
  void Awake() override;
};
