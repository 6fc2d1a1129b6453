/*
 * Drops a gift on a random ordinary piece and puts a special in its place. `Initialize` picks and
 * reserves the piece, then hands its cell to the base class; `ActivateCoroutine` later poses the
 * pet, starts the drop clip and waits for it. The clip's events call back into the landing and the
 * shake, and the landing swaps the piece and gives up the reservation. `isLanded` is shared by the
 * clip and the coroutine, so the swap happens once whichever gets there first.
 */
#include "Ferrow/level/PumbleGiftActivate.h"

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/board/Layer.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/specials/TargetAssistant.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/animation/Animator.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Random.h"
#include "Platform/core/Time.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"

namespace {

using Pebblegrid::BoardManager;
using Pebblegrid::InGameManager;

constexpr std::string_view kDropState = "Drop";
constexpr std::string_view kLandEvent = "Land";
constexpr std::string_view kShakeEvent = "Shake";
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeUnits = 16;

/// The same pieces as the gift routine counts before it starts: no orange ones, none a move away from a special.
constexpr Pebblegrid::TargetAssistant::NormalFilter kGiftTargets{.isExceptOrange = true, .isPatternCheck = true};

}  // namespace

REGISTER_COMPONENT(PumbleGiftActivate);

void PumbleGiftActivate::Awake() {
  // Without an animator the landing still comes, from the end of `ActivateCoroutine`, but the
  // neighbours are not shaken.
  if (!animator) return;
  animator->On(std::string(kLandEvent), this, [this] { OnAnimationEvent(); });
  animator->On(std::string(kShakeEvent), this, [this] { DoBlockShakeEffect(); });
}

void PumbleGiftActivate::Initialize(Pebblegrid::SlotObject* cell, const std::string& parameter, float delay,
                                    const std::string& spreadBlockKeyID) {
  // The animator stays off until `ActivateCoroutine` has waited out the delay and placed the pet.
  if (animator) animator->SetEnabled(false);
  isLanded = false;
  targetBlock = nullptr;
  Pebblegrid::SlotObject* target = cell ? GetNormalRandomSlot() : nullptr;
  if (!target) {
    // Nothing to drop on: the gift goes back unseen, and never counts as working on the board.
    Pebblegrid::ObjectGenerator::Instance().UnActiveObject(GetNode());
    return;
  }
  if (FX) FX->SetActive(false);
  if (image) image->SetActive(false);
  createKey = Pebblegrid::BlockKey(parameter);
  // The base class gets the chosen piece's cell, not the `cell` passed in, which is only tested
  // for null.
  Activate::Initialize(target, parameter, delay, spreadBlockKeyID);
}

Pebblegrid::SlotObject* PumbleGiftActivate::GetNormalRandomSlot() {
  Pebblegrid::TargetAssistant& targeting = *InGameManager::Instance().targetAssistant;
  const auto found = targeting.GetNormalTargetRandom(Time::Frame(), 1, kGiftTargets);
  if (found.empty() || !found.front()->Obj()) return nullptr;
  targetBlock = found.front();
  // Reserves the piece for this gift until `OnAnimationEvent` releases it; the early return above
  // leaves nothing to release.
  targeting.AddITargetUser(*this, *targetBlock);
  return targetBlock->Obj()->slot;
}

Routine PumbleGiftActivate::ActivateCoroutine() {
  co_await WaitCreateDelay();
  Audio::PlaySound("fb_pumble_gift_1");
  // The pose is set while the parcel is still hidden, so it does not turn in view.
  SetRandomRotation(GetQuadrantSlotPosition());
  if (image) image->SetActive(true);
  if (slot) GetNode().SetPosition(slot->GetNode().Position());
  if (animator) {
    animator->SetEnabled(true);
    animator->Play(kDropState);
  }
  co_await Seconds(kDropSeconds);
  // The clip lands the parcel on its way; a pet without its clip still leaves the special behind.
  if (!isLanded) OnAnimationEvent();
  Audio::PlaySound("fb_pumble_gift_2");
  OnDespawn();
}

PumbleGiftActivate::Quadrant PumbleGiftActivate::GetQuadrantSlotPosition() const {
  const Camera* camera = InGameManager::Instance().cameraAssistant->MainCam();
  if (!slot || !camera) return Quadrant::First;
  const Vec3 view = camera->WorldToViewportPoint(slot->GetNode().Position());
  if (view.x >= 0.5f && view.y >= 0.5f) return Quadrant::First;
  if (view.x < 0.5f && view.y >= 0.5f) return Quadrant::Second;
  // A point exactly on the vertical midline counts as right in the upper half but left in the
  // lower: (0.5, 0.7) is First, (0.5, 0.2) is Third.
  if (view.y < 0.5f && view.x <= 0.5f) return Quadrant::Third;
  return Quadrant::Fourth;
}

void PumbleGiftActivate::SetRandomRotation(Quadrant quadrant) {
  struct Pose {
    bool isFacingBack;
    int tiltMin;
    int tiltMax;
  };
  const Pose pose = [quadrant] {
    switch (quadrant) {
      case Quadrant::First: return Pose{false, 20, 50};
      case Quadrant::Second: return Pose{true, 15, 45};
      case Quadrant::Third: return Pose{true, -15, 15};
      default: return Pose{false, -15, 15};
    }
  }();
  const int tilt = Random::Range(pose.tiltMin, pose.tiltMax);
  if (!pet) return;
  // Turned round, the pet is mirrored, and a tilt of its own reads the other way on screen.
  pet->SetLocalScale(Vec3(pose.isFacingBack ? -1.f : 1.f, 1.f, 1.f));
  // For example, a tilt of 30 in the Second quadrant gives an x scale of -1 and a rotation of -30.
  pet->SetLocalRotation(static_cast<float>(pose.isFacingBack ? -tilt : tilt));
}

void PumbleGiftActivate::OnAnimationEvent() {
  if (isLanded || !slot) return;
  isLanded = true;
  if (targetBlock) InGameManager::Instance().targetAssistant->RemoveITargetUser(*this, *targetBlock);
  // The old piece has to go before `CreateBlock`, which fills the same cell.
  if (Pebblegrid::BlockObject* piece = slot->Blocks[Pebblegrid::Layer::Block]) piece->Delete(true);
  BoardManager::Instance().CreateBlock(slot->index, createKey);
  if (FX) FX->SetActive(true);
}

void PumbleGiftActivate::DoBlockShakeEffect() {
  if (!slot) return;
  for (const Pebblegrid::Direction side : Pebblegrid::Directions::Cardinal) {
    // At the board's edge a side may have no neighbour, and a neighbour may hold no piece; both
    // are skipped. The direction passed on points away from the landing cell.
    const Pebblegrid::SlotObject* neighbour = slot->connectedSlots[side];
    if (!neighbour) continue;
    if (Pebblegrid::BlockObject* piece = neighbour->Blocks[Pebblegrid::Layer::Block])
      piece->ShowPullMovementAnimation(Pebblegrid::Directions::DirectionToVector3(side), kShakeSeconds, kShakeUnits);
  }
}
