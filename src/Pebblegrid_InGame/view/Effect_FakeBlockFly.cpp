/*
 * Flies a picture by two motions at once: the effect's node travels to the target, while the
 * picture, its child, grows and rises by its scale. `Initialize` resets the pooled state and
 * starts the routine, which runs both tweens and then despawns the effect.
 */
#include "Pebblegrid_InGame/view/Effect_FakeBlockFly.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/view/PiecePicture.h"
#include "Pebblegrid_InGame/view/SpriteAssistant.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Time.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr int kSortingOrder = 1000;
constexpr Vec3 kTowardsViewer{0, 0, -10};
/// How high the picture rises for each unit of scale above 1.
constexpr float kRiseUnits = 3 * Global::SlotOffset;

}  // namespace

REGISTER_COMPONENT(Effect_FakeBlockFly);

void Effect_FakeBlockFly::Initialize(SlotObject* cell, const std::string& parameter, float delay,
                                     const std::string& spreadBlockKeyID) {
  PiecePicture::Show(*spriteAssistant, parameter);
  spriteAssistant->SetSortingOrder(kSortingOrder);
  spriteAssistant->GetNode().SetLocalPosition({});
  spriteAssistant->GetNode().SetLocalScale(0);
  GetNode().SetLocalPosition(kTowardsViewer);
  delayTime = delay;
  // Clears the last use's target, so `SetTarget` has to come after this.
  target = nullptr;
  Effect::Initialize(cell, parameter, delay, spreadBlockKeyID);
}

Routine Effect_FakeBlockFly::ActivateCoroutine() {
  // The wait leaves the creator the rest of the frame to call `SetTarget`.
  co_await NextFrame();
  Tweens::Progress(this, delayTime, [this](float progress) {
    const float scale = scaleCurve(progress);
    spriteAssistant->GetNode().SetLocalScale(scale);
    // A scale of 1.5 lifts the picture by 0.5 * 3 = 1.5 cells, and a scale of 1 leaves it level
    // with the node.
    spriteAssistant->GetNode().SetLocalPosition({0, (scale - 1) * kRiseUnits, 0});
  }).Ease(Ease::Linear);
  // The target's position is read once here, so a target that moves later is not followed.
  if (target) Tweens::Move(GetNode(), target->Position() + kTowardsViewer, delayTime).Ease(moveCurve);

  for (float currentTime = 0; currentTime <= delayTime; currentTime += Time::Delta()) co_await NextFrame();
  target = nullptr;
  OnDespawn();
}

}  // namespace Pebblegrid
