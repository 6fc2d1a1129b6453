#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Camera.h"

namespace Pebblegrid {

/// Two rainbow balls: the camera closes in and trembles, and a wave sweeps over every cell of the board.
class Mix_5x15x1 final : public Mix {
  Routine ActivateCoroutine() override;
  /// The build-up, which lasts as long as its effect says.
  Routine ActivateAnimationCoroutine();
  /// Returns how many seconds the wave takes.
  float CrushInRings() const;

  static Routine DoCameraShake(float duration);
  /// Shakes harder and faster with every jolt, up to the limits.
  static Routine ActivateDoShake(Ref<Camera> camera, float duration, int maxVibrato, float maxStrength);
};

}  // namespace Pebblegrid
