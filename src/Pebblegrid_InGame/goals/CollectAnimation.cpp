#include "Pebblegrid_InGame/goals/CollectAnimation.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Pebblegrid_InGame/view/Effect.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kSecondsPerCell = 0.06f;
/// How much faster the flight's own clock runs with every second past the bend.
constexpr float kAcceleration = 2;

/// Seconds that a flight along a curve of that length would take if it did not speed up.
float SecondsAlong(float length) { return length / Global::SlotOffset * kSecondsPerCell; }

}  // namespace

REGISTER_COMPONENT(CollectAnimation);

void CollectAnimation::Initialize(Vec3 from, Vec3 through, Vec3 to, Sprite sprite, float delay, FlightEnd onEnd,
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

FlightClock::FlightClock(Vec3 origin, Vec3 point, Vec3 target) {
  // Each leg measured once: a blast's unseen flights take off by the hundred.
  const float firstLeg = glm::distance(origin, point);
  const float length = firstLeg + glm::distance(point, target);
  duration = SecondsAlong(length);
  bend = InverseLerp(0, length, firstLeg);
}

float FlightClock::Step(float seconds) {
  const float progress = InverseLerp(0, duration, elapsed);
  if (progress >= bend) speed += kAcceleration * seconds;
  elapsed += speed * seconds;
  return progress;
}

float CollectAnimation::GetDistanceTime(Vec3 origin, Vec3 point, Vec3 target) {
  return SecondsAlong(glm::distance(origin, point) + glm::distance(point, target));
}

Vec3 CollectAnimation::Bezier(float t) const { return Util::Bezier(t, origin, point, target); }

Routine CollectAnimation::Move(float delay, FlightEnd onEnd) {
  FlightClock clock(origin, point, target);
  if (delay > 0) co_await Seconds(delay);
  while (clock.IsFlying()) {
    co_await NextFrame();
    GetNode().SetPosition(Bezier(clock.Step(Time::Delta())));
  }
  if (onEnd && *onEnd) Contain("the end of a flight", *onEnd);
  Despawn();
}

}  // namespace Pebblegrid
