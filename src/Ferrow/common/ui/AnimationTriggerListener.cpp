/*
 * Passes the animator's events on to `FireEvent`; a node without an animator subscribes to
 * nothing.
 */
#include "Ferrow/common/ui/AnimationTriggerListener.h"

#include "Platform/animation/Animator.h"

void AnimationTriggerListener::Awake() {
  if (Animator* animator = GetNode().Get<Animator>())
    animator->onEvent.Subscribe(this, &AnimationTriggerListener::FireEvent);
}
