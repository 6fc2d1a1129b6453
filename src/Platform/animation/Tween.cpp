/*
 * Writes settings and commands into a tween state that all copies of a handle share, which is why
 * chained calls reach the same tween. Most calls only store a value for the runner's next step,
 * while Complete and Rewind act at once. A sequence is such a state with a timeline: `seconds` is
 * its end so far, and `lastAppendedAt` is where a joined tween starts.
 */
#include "Platform/animation/Tween.h"

#include "Platform/animation/TweenState.h"
#include "Platform/animation/Tweens.h"

namespace Platform {

Tween Tween::Ease(Platform::Ease ease) const {
  if (state) state->ease = ease;
  return *this;
}

// A curve with keys wins over an ease, whichever was set last; one without keys leaves the ease in
// force.
Tween Tween::Ease(Curve curve) const {
  if (state) state->curve = std::move(curve);
  return *this;
}

Tween Tween::Delay(float seconds) const {
  if (state) state->delay = std::max(seconds, 0.f);
  return *this;
}

Tween Tween::Loops(int count, LoopType type) const {
  if (state) {
    // Any negative count means endless, and 0 still plays once.
    state->loops = count < 0 ? kLoopForever : std::max(count, 1);
    state->loopType = type;
  }
  return *this;
}

Tween Tween::RealTime(bool isRealTime) const {
  if (state) state->isRealTime = isRealTime;
  return *this;
}

Tween Tween::Relative() const {
  if (state) state->isRelative = true;
  return *this;
}

Tween Tween::From() const {
  if (state && state->IsAlive()) state->RunFromGivenValue();
  return *this;
}

Tween Tween::OwnedBy(TweenTarget owner) const {
  if (!state) return *this;
  state->owner = std::move(owner.lifetime);
  state->ownerKey = owner.key;
  // The runner finds listed tweens by keys it stores beside them, so a new owner must be noted
  // there or a search for it would pass this tween by.
  detail::TweenRunner::NoteOwner(*state);
  return *this;
}

Tween Tween::OnStart(Action callback) const {
  if (state) state->onStart = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(Action callback) const {
  if (state) state->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnLoop(Action callback) const {
  if (state) state->onLoop = std::move(callback);
  return *this;
}

Tween Tween::OnComplete(Action callback) const {
  if (state) state->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsActive() const { return state && state->IsActive(); }
bool Tween::IsPlaying() const { return IsActive() && !state->isPaused; }
bool Tween::IsComplete() const { return state && state->isComplete; }
float Tween::Duration() const { return state ? state->TotalSeconds() : 0; }
float Tween::Elapsed() const { return state ? static_cast<float>(state->elapsed) : 0; }

void Tween::Pause() const {
  if (state) state->isPaused = true;
}

void Tween::Play() const {
  if (!IsActive()) return;
  state->isPaused = false;
  // The runner drops a tween from its list when it completes, so one that was rewound has to be
  // listed again. One still listed is left as it is.
  detail::TweenRunner::Enlist(state);
}

void Tween::Kill() const {
  // Only marks it; the runner's next sweep takes it off the list and lets go of its callbacks.
  if (state) state->isKilled = true;
}

// These two hold the tween themselves, because a callback may overwrite this handle.

void Tween::Complete() const {
  if (const auto held = state) held->Complete();
}

void Tween::Rewind() const {
  if (const auto held = state) held->Rewind();
}

void Tween::Restart() const {
  // Rewinding clears the completion, without which Play would do nothing, and leaves the tween
  // paused.
  Rewind();
  Play();
}

Wait Tween::operator co_await() const {
  // The copy keeps the state alive while waiting, even if the awaited handle is overwritten. A
  // paused tween keeps the wait going.
  return While([tween = *this] { return tween.IsActive(); });
}

Sequence::Sequence(std::shared_ptr<detail::SequenceState> state) : Tween(std::move(state)) {}

detail::SequenceState* Sequence::Timeline() const { return static_cast<detail::SequenceState*>(state.get()); }

Sequence Sequence::Append(const Tween& tween) const {
  // On a timeline 0.5 s long, a tween of 0.3 s starts at 0.5 and moves the end to 0.8. A Join
  // after it starts at 0.5 too.
  if (state) Timeline()->lastAppendedAt = state->seconds;
  return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const { return state ? Insert(Timeline()->lastAppendedAt, tween) : *this; }

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  if (state) Timeline()->Add(std::max(atSeconds, 0.f), tween.state);
  return *this;
}

Sequence Sequence::Interval(float seconds) const {
  if (!state) return *this;
  // A Join after the pause starts where the pause does, an Append where it ends.
  Timeline()->lastAppendedAt = state->seconds;
  state->seconds += std::max(seconds, 0.f);
  return *this;
}

// The callback is a tween of no length: it adds no time, but a Join after it starts at its moment.
Sequence Sequence::Call(Action callback) const {
  return state ? Append(Tweens::After(state->target, 0, std::move(callback))) : *this;
}

Sequence Sequence::CallAt(float atSeconds, Action callback) const {
  return state ? Insert(atSeconds, Tweens::After(state->target, 0, std::move(callback))) : *this;
}

}  // namespace Platform
