/*
 * Leans one bone by the sideways speed of a node, measured at each fixed step from the position
 * the step before kept.
 */
#include "Pebblegrid_InGame/goals/BalanceWeight.h"

#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kMetresPerUnit = 0.05f;
constexpr float kGravity = -9.81f;

}  // namespace

REGISTER_COMPONENT(BalanceWeight);

void BalanceWeight::OnEnable() {
  bone = sk->FindBone("Move_bone");
  if (!bone) return;
  sk->SetBoneRotation(*bone, angleValue);
  // Without this, the first step would take the distance from an old position as speed.
  lastPosition = moveUnit->Position();
}

void BalanceWeight::FixedUpdate() {
  if (!bone) return;
  const Vec3 position = moveUnit->Position();
  const float lastXMovement = (position.x - lastPosition.x) * kMetresPerUnit;
  lastPosition = position;
  // With amount 15 and angleValue 90, 0.5 m in 0.02 s is 25 m/s: atan(25 / -19.62) is about -0.91,
  // giving about -103.6 degrees.
  sk->SetBoneRotation(*bone, std::atan(lastXMovement / Time::Delta() / (2 * kGravity)) * amount - angleValue);
}

}  // namespace Pebblegrid
