/*
 * Builds one tween from the component's fields and puts the property it changes back when stopped.
 * Restart stops the old tween, saves the property's value and only then makes the new one;
 * disabling restores that value. Subject and Make both choose by `kind` and must agree, or the
 * wrong property is saved and restored.
 */
#include "Platform/animation/TweenAnimation.h"

#include "Platform/animation/PropertyBinding.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(TweenAnimation);

void TweenAnimation::OnEnable() {
  if (playsOnEnable) Restart();
}

void TweenAnimation::Stop() {
  tween.Kill();
  // Most are switched off without ever having played (a piece's parts going back to the pool): with no rest taken
  // there is nothing to put back, and the property need not be looked up.
  if (!rest) return;
  if (const PropertyBinding binding(GetNode(), Subject()); binding) binding.Set(*rest);
  rest.reset();
}

void TweenAnimation::Restart() {
  // Stopping comes first so that the true rest is saved: a scale going from 1 to 1.2 and restarted
  // at 1.1 would otherwise take 1.1 for its rest.
  Stop();
  if (const PropertyBinding binding(GetNode(), Subject()); binding) rest = binding.Get();
  tween = Make().Delay(delay).Loops(loops, loopType).RealTime(isRealTime);
  // Unset, the default of the tween that Make returns stays, which is not the same for every kind.
  if (ease) tween.Ease(*ease);
  if (isRelative) tween.Relative();
  if (isFrom) tween.From();
}

void TweenAnimation::Play() {
  // A paused tween is still active and goes on; a completed one starts over from rest.
  if (tween.IsActive())
    tween.Play();
  else
    Restart();
}

Property TweenAnimation::Subject() const {
  switch (kind) {
    case Kind::Move:
    case Kind::PunchPosition:
    case Kind::ShakePosition: return Property::Position;
    case Kind::Scale:
    case Kind::PunchScale: return Property::Scale;
    case Kind::Fade: return Property::Alpha;
    // Takes the three rotation kinds. A new kind that changes another property needs its own case.
    default: return Property::Rotation;
  }
}

Tween TweenAnimation::Make() const {
  Node& subject = GetNode();
  switch (kind) {
    case Kind::Move: return Tweens::MoveLocal(subject, value, seconds);
    case Kind::Scale: return Tweens::Scale(subject, value, seconds);
    case Kind::Rotate: return Tweens::Rotate(subject, value.x, seconds);
    case Kind::Fade: return Tweens::Fade(subject, value.x, seconds);
    case Kind::PunchPosition: return Tweens::PunchPosition(subject, value, seconds, {vibrato});
    case Kind::PunchScale: return Tweens::PunchScale(subject, value, seconds, {vibrato});
    case Kind::PunchRotation: return Tweens::PunchRotation(subject, value.x, seconds, {vibrato});
    case Kind::ShakePosition: return Tweens::ShakePosition(subject, Vec2(value), seconds, {vibrato});
    case Kind::ShakeRotation: return Tweens::ShakeRotation(subject, value.x, seconds, {vibrato});
  }
  return {};
}

}  // namespace Platform
