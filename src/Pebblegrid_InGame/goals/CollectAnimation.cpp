#include "Pebblegrid_InGame/goals/CollectAnimation.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/animation/Tweens.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kSecondsPerCell = 0.06f;
/// How much faster the flight's own clock runs with every second past the bend.
constexpr float kAcceleration = 2;

}  // namespace

REGISTER_COMPONENT(CollectAnimation);

void CollectAnimation::Initialize(Vec3 from, Vec3 through, Vec3 to, Sprite sprite, float delay, Action onEnd,
                                  Effect* trail) {
  sr->sprite = std::move(sprite);
  Tweens::Kill(GetNode());
  GetNode().SetLocalScale(1);
  origin = from;
  point = through;
  target = to;
  trailEff = trail;
  StartRoutine(Move(delay, std::move(onEnd)));
}

void CollectAnimation::Despawn() {
  if (trailEff) trailEff->OnDespawn();
  ObjectGenerator::Instance().UnActiveObject(GetNode());
}

float CollectAnimation::GetDistanceTime(Vec3 origin, Vec3 point, Vec3 target) {
  return (glm::distance(origin, point) + glm::distance(point, target)) / Global::SlotOffset * kSecondsPerCell;
}

Vec3 CollectAnimation::Bezier(float t) const { return Util::Bezier(t, origin, point, target); }

Routine CollectAnimation::Move(float delay, Action onEnd) {
  const float duration = GetDistanceTime(origin, point, target);
  const float firstLeg = glm::distance(origin, point);
  const float bend = InverseLerp(0, firstLeg + glm::distance(point, target), firstLeg);
  if (delay > 0) co_await Seconds(delay);

  float speed = 1;
  for (float elapsed = 0; elapsed <= duration; elapsed += speed * Time::Delta()) {
    co_await NextFrame();
    const float progress = InverseLerp(0, duration, elapsed);
    GetNode().SetPosition(Bezier(progress));
    if (progress >= bend) speed += kAcceleration * Time::Delta();
  }
  if (onEnd) Contain("the end of a flight", onEnd);
  Despawn();
}

}  // namespace Pebblegrid
