#pragma once

#include "Platform/Prelude.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

/// Swings a skeleton's bone "Move_bone" like a hanging weight when an object moves sideways.
class BalanceWeight : public Component {
public:
  Ref<Node> moveUnit;
  Ref<Skeleton> sk;
  /// Degrees of swing for each radian that a real weight would lean.
  float amount = 15;
  /// The bone hangs at minus this many degrees.
  float angleValue = 90;

  DESCRIBE(BalanceWeight, moveUnit, sk, amount, angleValue)

private:
  void OnEnable() override;
  void FixedUpdate() override;

  Vec3 lastPosition;
  std::optional<size_t> bone;
};

}  // namespace Pebblegrid
