#pragma once

#include "Platform/Prelude.h"
#include "Platform/render/Sprite.h"

namespace Platform {
class SpriteRenderer;
}

namespace Pebblegrid {

class Effect;

/// The pooled icon of a collected piece, which flies along a curve and speeds up once it is past the bend.
class CollectAnimation : public Component {
public:
  /// Starts the flight from `from` to `to`, bent towards `through`. On landing it calls `onEnd`, despawns the trail, if
  /// any, and returns to the pool.
  void Initialize(Vec3 from, Vec3 through, Vec3 to, Sprite sprite, float delay, Action onEnd, Effect* trail);
  /// Returns to the pool with its trail, without landing.
  void Despawn();

  /// Seconds that the flight would take if it did not speed up.
  static float GetDistanceTime(Vec3 origin, Vec3 point, Vec3 target);
  /// The place on the curve, for `t` from 0 to 1.
  Vec3 Bezier(float t) const;

  Ref<SpriteRenderer> sr;

  DESCRIBE(CollectAnimation, sr)

private:
  Routine Move(float delay, Action onEnd);

  Vec3 origin;
  Vec3 target;
  Vec3 point;
  Lease<Effect> trailEff;
};

}  // namespace Pebblegrid
