#include "Pebblegrid_InGame/board/BlockObject.h"

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Platform/animation/Tweens.h"
#include "Platform/audio/Audio.h"
#include "Platform/scene/Node.h"
#include "Platform/services/Haptics.h"

namespace Pebblegrid {
namespace {

constexpr std::string_view kEngineStates[] = {"dropping", "dropEnd", "idle", "wild", "hint", "crush", "create"};
constexpr auto kEngineStateIds = [] {
  std::array<StateId, std::size(kEngineStates)> ids;
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = StateId(kEngineStates[i]);
  return ids;
}();
static_assert(std::size(kEngineStates) <= 8, "one bit for each in a piece's engineStates");
constexpr StateId kCreateState("create");
/// No count of states entered: a piece that has not yet shown its falling pose.
constexpr int kNotShown = -1;
constexpr StateId kDroppingState("dropping");
static_assert(kEngineStates[static_cast<size_t>(BlockObject::FallPose::Dropping)] == "dropping");
static_assert(kEngineStates[static_cast<size_t>(BlockObject::FallPose::DropEnd)] == "dropEnd");

/// The shares of a pull's duration that it spends going out and coming back.
constexpr float kPullOutShare = 0.25f;
constexpr float kPullBackShare = 0.5f;
/// How much a refused piece changes shape along its way.
constexpr float kRefusalSquash = 0.1f;
constexpr int kHintNudges = 3;
/// In front of its neighbours.
constexpr float kHintDepth = -1;

/// One bit for each of the engine's states that the view's animator has.
std::uint8_t EngineStatesOf(const ResourceObject& view) {
  const Animator* animator = view.Animator();
  if (!animator) return 0;
  std::uint8_t states = 0;
  for (size_t i = 0; i < kEngineStateIds.size(); ++i)
    if (animator->HasState(kEngineStateIds[i])) states |= static_cast<std::uint8_t>(1u << i);
  return states;
}

#ifndef NDEBUG
/// Stops the program when a piece in play no longer has the view, or the view the animator, that it remembers.
void CheckKeptView(const BlockObject& piece, const ResourceObject& view, const Animator* animator) {
  if (piece.resourceObject.Get() == &view && view.Animator() == animator) return;
  fmt::print(stderr, "a piece at {}x{} in play no longer has the view and animator that it remembers\n",
             piece.slot ? piece.slot->index.x : -1, piece.slot ? piece.slot->index.y : -1);
  std::abort();
}
#endif

}  // namespace

void BlockObject::FindAnimationHash() {
  engineStates = 0;
  fallingPoseView = nullptr;
  ResourceObject* view = resourceObject.Get();
  if (!view) return;
  if (!view->knowsPieceStates) {
    view->pieceStates = EngineStatesOf(*view);
    view->knowsPieceStates = true;
  }
#ifndef NDEBUG
  if (view->pieceStates != EngineStatesOf(*view)) {
    fmt::print(stderr, "a piece's view has other states than it had when a piece first asked\n");
    std::abort();
  }
#endif
  engineStates = view->pieceStates;
  // Kept from its making, while the view is at hand, for the poses of its falls: the first fall of a piece that has
  // rested since the board was built would otherwise reach both through cold handles. It shows the falling pose once it
  // has entered it.
  if (!engineStates) return;
  fallingPoseView = view;
  fallingPoseAnimator = view->Animator();
  fallingPoseEntries = kNotShown;
}

bool BlockObject::PlayAnimation(std::string_view name) {
  const auto* found = std::ranges::find(kEngineStates, name);
  if (found == std::end(kEngineStates) || !resourceObject) return false;
  const auto i = static_cast<size_t>(found - std::begin(kEngineStates));
  if (!(engineStates & (1u << i))) return false;
  resourceObject->Animator()->Play(kEngineStateIds[i]);
  return true;
}

bool BlockObject::PlayFallAnimation(FallPose pose) {
  if (!engineStates) return false;
  // A piece in play keeps the view that it was made with, and its animator is kept at hand from then on: a fall, which
  // asks in every frame, is not sent through the view's handle, three cold reads one after another.
#ifndef NDEBUG
  CheckKeptView(*this, *fallingPoseView, fallingPoseAnimator);
#endif
  Animator& animator = *fallingPoseAnimator;
  // The falling pose holds still, so a piece that already shows it is not started again in every frame of its fall;
  // and as long as its animator has entered no other state, it is not even asked.
  if (pose == FallPose::Dropping && animator.StatesEntered() == fallingPoseEntries) {
#ifndef NDEBUG
    CheckFallingPose();
#endif
    return true;
  }
  const StateId current = animator.CurrentState();
  if (current == kCreateState) return false;
  if (pose == FallPose::Dropping && current == kDroppingState) {
    fallingPoseEntries = animator.StatesEntered();
    return true;
  }
  const auto i = static_cast<size_t>(pose);
  if (!(engineStates & (1u << i))) return false;
  animator.Play(kEngineStateIds[i]);
  // The frames of the fall that follow find the pose as it was entered, unless the entry led on to another state.
  if (pose == FallPose::Dropping && animator.CurrentState() == kDroppingState)
    fallingPoseEntries = animator.StatesEntered();
  return true;
}

#ifndef NDEBUG
void BlockObject::CheckFallingPose() const {
  const Animator* animator = resourceObject ? resourceObject->Animator() : nullptr;
  if (animator == fallingPoseAnimator && animator->CurrentState() == kDroppingState) return;
  fmt::print(stderr, "a falling piece at {}x{} takes its view to show the falling pose, which it does not\n",
             slot ? slot->index.x : -1, slot ? slot->index.y : -1);
  std::abort();
}
#endif

void BlockObject::StopViewTween(Tween& tween) {
  std::exchange(tween, {}).Kill();
  if (resourceObject) resourceObject->GetNode().SetLocalPosition(Vec3(0));
}

void BlockObject::ShowPullMovementAnimation(Vec3 direction, float duration, float strength) {
  if (!resourceObject || !(info->IsDropable() || info->IsSwapable())) return;
  StopNonSwapAbleAnimation();
  Node& view = resourceObject->GetNode();
  pullAnimation =
      Tweens::Sequence(view)
          .Append(Tweens::MoveLocal(view, direction * strength, duration * kPullOutShare).Ease(Ease::OutExpo))
          .Append(Tweens::MoveLocal(view, Vec3(0), duration * kPullBackShare));
}

void BlockObject::ShowNonSwapAbleAnimation(Vec3 direction, float duration, float strength) {
  if (!resourceObject || !info->IsSwapable()) return;
  StopNonSwapAbleAnimation();
  Node& view = resourceObject->GetNode();
  const float half = duration / 2;
  pullAnimation = Tweens::Sequence(view)
                      .Append(Tweens::MoveLocal(view, direction * strength, half).Ease(Ease::InBack))
                      .Join(Tweens::Scale(view, Vec3(1) - direction * kRefusalSquash, half).Ease(Ease::InBack))
                      .Append(Tweens::MoveLocal(view, Vec3(0), half))
                      .Join(Tweens::Scale(view, Vec3(1), half));
  Audio::PlaySound("block_nonSwapAble");
  Haptics::Play(HapticPreset::RigidImpact);
}

void BlockObject::StopNonSwapAbleAnimation() {
  // Cut short, a refusal would leave the piece squashed.
  if (pullAnimation.IsActive() && resourceObject) resourceObject->GetNode().SetLocalScale(1);
  StopViewTween(pullAnimation);
}

void BlockObject::ShowHintMovementAnimation(Vec3 direction, float delay) {
  if (!resourceObject) return;
  GetNode().SetLocalPosition({0, 0, kHintDepth});
  StopHintMovementAnimation();
  Tweens::Kill(GetNode());
  Node& view = resourceObject->GetNode();
  const Sequence nudges = Tweens::Sequence(view);
  for (int i = 0; i < kHintNudges; ++i)
    nudges.Append(Tweens::MoveLocal(view, direction, delay)).Append(Tweens::MoveLocal(view, Vec3(0), delay));
  hintAnimation = nudges;
}

void BlockObject::StopHintMovementAnimation() { StopViewTween(hintAnimation); }

void BlockObject::ShowHintGlowAnimation() { PlayAnimation("hint"); }

void BlockObject::StopHintGlowAnimation() {
  if (resourceObject && resourceObject->IsActiveAndEnabled()) PlayAnimation("idle");
}

}  // namespace Pebblegrid
