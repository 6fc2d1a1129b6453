#include "Ferrow/level/InGameUICharacterSpine.h"

#include "Platform/animation/Skeleton.h"
#include "Platform/animation/SkeletonGraphic.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(InGameUICharacterSpine);

namespace {

constexpr int kTrack = 0;

void SetShown(const Ref<SkeletonGraphic>& graphic, bool isShown) {
  if (graphic) graphic->GetNode().SetActive(isShown);
}

/// Plays `intro` once, then `loop` for good.
Routine PlayThenLoop(Ref<SkeletonGraphic> graphic, std::string intro, std::string loop) {
  if (!graphic) co_return;
  Skeleton& skeleton = graphic->GetSkeleton();
  skeleton.Play(kTrack, intro);
  co_await Seconds(skeleton.Duration(intro));
  if (graphic) graphic->GetSkeleton().Play(kTrack, loop, true);
}

}  // namespace

void InGameUICharacterSpine::OnEnable() {
  // Whatever mood the last level ended in, a new one starts with the arrival.
  state = State::Idle;
  StateChange(State::Spawn);
}

void InGameUICharacterSpine::StateChange(State newState) {
  if (newState == state || state == State::Success) return;
  state = newState;
  StopAllRoutines();
  switch (newState) {
    case State::Spawn: StartRoutine(SpawnRoutine()); break;
    case State::Idle:
      ShowOnly(idle);
      if (idle) idle->GetSkeleton().Play(kTrack, "Idle", true);
      break;
    case State::Under5: StartRoutine(WorryRoutine()); break;
    case State::Success: StartRoutine(SuccessRoutine()); break;
  }
}

void InGameUICharacterSpine::ShowOnly(const Ref<SkeletonGraphic>& shown) {
  SetShown(idle, shown == idle);
  SetShown(danger, shown == danger);
  SetShown(smile, shown == smile);
}

Routine InGameUICharacterSpine::SpawnRoutine() {
  ShowOnly(idle);
  co_await PlayThenLoop(idle, "Start", "Idle");
  // The arrival settles into the calm mood by itself, without a change of its own.
  if (state == State::Spawn) state = State::Idle;
}

Routine InGameUICharacterSpine::WorryRoutine() {
  ShowOnly(danger);
  co_await PlayThenLoop(danger, "Idle_5move_Start", "Idle_5move");
}

Routine InGameUICharacterSpine::SuccessRoutine() {
  SetShown(smile, true);
  if (smile) smile->GetSkeleton().Play(kTrack, "Idle", true);
  // The smile is up for a frame before the others go, so the swap never shows an empty spot.
  co_await NextFrame();
  SetShown(idle, false);
  SetShown(danger, false);
}
