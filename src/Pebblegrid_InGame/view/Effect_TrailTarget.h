#pragma once

#include "Pebblegrid_InGame/view/Effect.h"

namespace Pebblegrid {

/// A trail that homes in on an object, and can make it tremble. It lasts until the target is gone or its creator
/// despawns it.
class Effect_TrailTarget : public Effect {
public:
  void Initialize(SlotObject* cell, const std::string& parameter, float delay,
                  const std::string& spreadBlockKeyID) override;
  /// Also puts the target's rotation and scale back.
  void OnDespawn() override;
  /// Call it in the frame of creation.
  void SetTarget(Node* destination) { target = destination; }

  /// Makes the target throb and rock, more and more while the trail is near it.
  void DoScaleAnimation();
  void DoRotate();

  /// Units a second.
  float speed = 0;

  DESCRIBE_DERIVED(Effect_TrailTarget, Effect, speed)

private:
  void Update() override;

  Lease<Node> target;
  bool isRight = false;
  /// The target rocks by `targetRotate` degrees times `t`.
  float targetRotate = 1;
  float t = 0;
};

}  // namespace Pebblegrid
