/*
 * Starts the first animation on every enable and, if that one does not loop, queues the idle
 * behind it by a timed wait.
 */
#include "Ferrow/common/ui/SkeletonGraphicAnimationInitializer.h"

#include "Platform/animation/Skeleton.h"

void SkeletonGraphicAnimationInitializer::Awake() { sk = GetNode().Get<Skeleton>(); }

void SkeletonGraphicAnimationInitializer::OnEnable() {
  if (!sk) return;
  sk->Play(0, initAnimName, isLoop);
  if (!isLoop && !loopIdleName.empty()) StartRoutine(SetIdleStateCoroutine());
}

Routine SkeletonGraphicAnimationInitializer::SetIdleStateCoroutine() {
  co_await Seconds(sk->Duration(initAnimName));
  // The wait spans frames, so the skeleton is checked again before use.
  if (sk) sk->Play(0, loopIdleName, true);
}
