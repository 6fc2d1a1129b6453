#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Pebblegrid {

class Effect;

/// The time of a flight along its curve, which runs faster once it is past the bend. A flight's icon and a flight that
/// is not shown keep the same clock, so both land in the same frame.
struct FlightClock {
  FlightClock(Vec3 origin, Vec3 point, Vec3 target);

  bool IsFlying() const { return elapsed <= duration; }
  /// One frame's step; gives the place on the curve to show in this frame, from 0 to 1.
  float Step(float seconds);

  /// Seconds that the flight would take if it did not speed up.
  float duration;
  /// The part of the way at which the flight starts to speed up.
  float bend;
  float elapsed = 0;
  float speed = 1;
};

/// What a flight calls when it lands. The flights of one goal in one frame share one.
using FlightEnd = std::shared_ptr<const Action>;

/// The pooled icon of a collected piece, which flies along a curve and speeds up once it is past the bend.
class CollectAnimation : public Component {
public:
  /// Starts the flight from `from` to `to`, bent towards `through`. On landing it calls `onEnd`, despawns the trail, if
  /// any, and returns to the pool.
  void Initialize(Vec3 from, Vec3 through, Vec3 to, Sprite sprite, float delay, FlightEnd onEnd, Effect* trail);
  /// Returns to the pool with its trail, without landing.
  void Despawn();

  /// Seconds that the flight would take if it did not speed up.
  static float GetDistanceTime(Vec3 origin, Vec3 point, Vec3 target);
  /// The place on the curve, for `t` from 0 to 1.
  Vec3 Bezier(float t) const;

  Ref<SpriteRenderer> sr;

  DESCRIBE(CollectAnimation, sr)

private:
  Routine Move(float delay, FlightEnd onEnd);

  Vec3 origin;
  Vec3 target;
  Vec3 point;
  Lease<Effect> trailEff;
};

}  // namespace Pebblegrid
