#include "Pebblegrid_InGame/view/Effect_TrailTarget.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/animation/Tweens.h"
#include "Platform/render/SpriteRenderer.h"
#include "Platform/render/TrailRenderer.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr Vec3 kThrob{0.1f, 0.1f, 0};
constexpr float kThrobSeconds = 0.3f;
constexpr float kRockSeconds = 0.05f;
/// How fast the rocking grows while the trail is within a cell of its target.
constexpr float kRockGrowthPerSecond = 5;

}  // namespace

REGISTER_COMPONENT(Effect_TrailTarget);

void Effect_TrailTarget::Initialize(SlotObject* cell, const std::string&, float delay, const std::string&) {
  target = nullptr;
  skippedFrame = -1;
  slot = cell;
  createDelay = delay;
  t = 0;
  stillAt = GetNode().Position();
  stillSince = Time::Now();
  ShowWakes(true);
  if (ring) ring->SetEnabled(true);
  wakeSeconds = 0;
  for (const Ref<Node>& wake : wakes)
    if (const TrailRenderer* trail = wake ? wake->Get<TrailRenderer>() : nullptr)
      wakeSeconds = std::max(wakeSeconds, trail->seconds);
  PlayCreateSound();
}

void Effect_TrailTarget::Update() {
  if (skippedFrame == Time::Frame()) return;
  if (!target || !target->IsActiveInHierarchy()) return OnDespawn();
  const Vec3 goal = target->Position();
  // Once it stands on its target, it is not placed again where it is: hundreds of rays of a colour special rest on
  // their pieces for seconds, and each placing made the next look at its position work it out anew.
  if (const Vec3 from = GetNode().Position(), to = MoveTowards(from, goal, speed * Time::Delta()); to != from)
    GetNode().SetPosition(to);
  const Vec3 position = GetNode().Position();
  if (glm::distance(Vec2(goal), Vec2(position)) < Global::SlotOffset) t += Time::Delta() * kRockGrowthPerSecond;

  // A trail renderer drops each point once it has lasted its time, in its late update, and draws nothing when all
  // that is left lies where its node is: from this frame on, when it has stood still for longer than that.
  if (position != stillAt) {
    stillAt = position;
    stillSince = Time::Now();
    ShowWakes(true);
  } else if (areWakesShown && Time::Now() - stillSince > wakeSeconds) {
    ShowWakes(false);
  }
}

void Effect_TrailTarget::ShowWakes(bool show) {
  if (std::exchange(areWakesShown, show) == show) return;
  for (const Ref<Node>& wake : wakes)
    if (wake) wake->SetActive(show);
}

void Effect_TrailTarget::OnDespawn() {
  // A target that has gone back to its pool is set straight by the pool, and may be another piece by now.
  if (Node* wobbling = std::exchange(target, nullptr)) {
    Tweens::Kill(wobbling);
    wobbling->SetLocalRotation(0);
    wobbling->SetLocalScale(1);
  }
  Effect::OnDespawn();
}

void Effect_TrailTarget::EndWithTarget() {
  if (target) return OnDespawn();
  ShowWakes(false);
  // Switched off by itself, its node untouched: its one part is all that draws.
  if (ring) ring->SetEnabled(false);
}

void Effect_TrailTarget::DoScaleAnimation() {
  if (!target) return;
  Tweens::PunchScale(*target, kThrob, kThrobSeconds, {.vibrato = 1}).Loops(kLoopForever);
  DoRotate();
}

void Effect_TrailTarget::DoRotate() {
  if (!target) return;
  const float degrees = (isRight ? -targetRotate : targetRotate) * t;
  isRight = !isRight;
  Tweens::Rotate(*target, degrees, kRockSeconds).OwnedBy(this).OnComplete([this] { DoRotate(); });
}

}  // namespace Pebblegrid
