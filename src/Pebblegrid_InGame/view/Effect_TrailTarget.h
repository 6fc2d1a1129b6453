#pragma once

#include <cstdint>

#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

/// A trail that homes in on an object, and can make it tremble. It lasts until the target is gone or its creator
/// despawns it.
class Effect_TrailTarget : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  /// Also puts the target's rotation and scale back.
  void OnDespawn() override;
  /// For a trail whose target has just gone back to its pool: it stops drawing now and goes back itself at its next
  /// update. A colour special's hundreds of rays end in the frame that sets their pieces off, where switching each
  /// off and giving it back would cost about as much as a piece's leaving; the next frame has room for it. A trail
  /// whose target is still there despawns at once.
  void EndWithTarget();
  /// For a trail whose target goes off in the next frame, with it ending then (`EndWithTarget`): its update of that
  /// frame, which comes first, is left out. Resting on its target, it would only add to a rocking that the target's
  /// leaving ends before it shows, yet it would read where both stand: hundreds of rays do so in that frame. Should
  /// nothing go off after all, it stands still for that one frame.
  void SkipUpdateOfNextFrame() { skippedFrame = Time::Frame() + 1; }
  /// Call it in the frame of creation.
  void SetTarget(Node* destination) { target = destination; }

  /// Makes the target throb and rock, more and more while the trail is near it.
  void DoScaleAnimation();
  void DoRotate();

  /// Units a second.
  float speed = 0;
  /// The parts that draw its path, a trail renderer each. Once the trail has stood on its target for as long as they
  /// keep a point, they draw nothing, and they are switched off until it moves again or is used anew: a colour special
  /// on a large board marks hundreds of pieces, whose paths would otherwise go on ticking until they are all switched
  /// off in the frame that sets the pieces off.
  std::vector<Ref<Node>> wakes;
  /// What it draws at its head, which stays on the target as a ring.
  Ref<SpriteRenderer> ring;

  DESCRIBE_DERIVED(Effect_TrailTarget, Effect, speed, wakes, ring)

private:
  void Update() override;
  void ShowWakes(bool show);

  /// The longest that a point of its wakes lasts.
  float wakeSeconds = 0;
  /// Where it has stood since when, and whether its wakes are on.
  Vec3 stillAt{0};
  double stillSince = 0;
  bool areWakesShown = true;

  /// Read first at each update, beside the target.
  std::int64_t skippedFrame = -1;
  Lease<Node> target;
  bool isRight = false;
  /// The target rocks by `targetRotate` degrees times `t`.
  float targetRotate = 1;
  float t = 0;
};

}  // namespace Pebblegrid
