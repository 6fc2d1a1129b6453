#pragma once

#include "Platform/animation/Curve.h"
#include "Platform/core/Event.h"
#include "Platform/core/Wait.h"

namespace Platform {

namespace detail {
class TweenState;
class SequenceState;
}  // namespace detail

/// What a loop does at its end: jump back, run backwards, or go on by as much again.
DESCRIBED_ENUM_OF(LoopType, std::uint8_t, Restart, Yoyo, Incremental)

inline constexpr int kLoopForever = -1;

/// Whom a tween works on or for. An object counts only until it is destroyed or returns to its pool.
struct TweenTarget {
  TweenTarget(const Object& object) : TweenTarget(&object) {}
  TweenTarget(const Object* object) : lifetime(Lease<const Object>(object)), key(object) {}
  template <class T>
  TweenTarget(const Ref<T>& object) : TweenTarget(object.Get()) {}
  template <class T>
  TweenTarget(const Lease<T>& object) : TweenTarget(object.Get()) {}
  template <class T>
  TweenTarget(const std::shared_ptr<T>& owner) : lifetime(owner) {}
  TweenTarget(Lifetime lifetime) : lifetime(std::move(lifetime)) {}

  Lifetime lifetime;
  /// The object, where one was given, so that its tweens are found without asking every running one: a colour
  /// special's hundreds of rays each stop the tweens of their piece in one frame. Null for any other owner.
  const void* key = nullptr;
};

/// A handle to a change over time, made by the functions of Tweens.h. The tween runs whether or not the handle is
/// kept, on inactive nodes too, and dies without a callback when its target is gone. Every call on an empty or killed
/// one does nothing.
///
/// It reads its starting value at its first step, after any delay. Even one of no length completes in the tween phase
/// of a frame, never inside the call that makes it. `co_await` waits until it has completed or died.
class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state(std::move(state)) {}

  // Settings, for the statement that makes the tween

  /// Out-quad unless set; linear for sequences, jumps, punches and shakes.
  Tween Ease(Platform::Ease ease) const;
  Tween Ease(Curve curve) const;
  Tween Delay(float seconds) const;
  /// Plays it `count` times in all, or `kLoopForever`.
  Tween Loops(int count, LoopType type = LoopType::Restart) const;
  /// Ignores the time scale.
  Tween RealTime(bool isRealTime = true) const;
  /// The value given is added to the starting value.
  Tween Relative() const;
  /// Jumps to the value given at once and runs from there to the present one.
  Tween From() const;
  /// Also dies with `owner` and answers to it as a target. For callbacks that use something other than the target.
  Tween OwnedBy(TweenTarget owner) const;

  Tween OnStart(Action callback) const;
  Tween OnUpdate(Action callback) const;
  /// At the end of every loop, the last included.
  Tween OnLoop(Action callback) const;
  Tween OnComplete(Action callback) const;

  // Control

  /// Playing or paused: it has neither completed nor died.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  /// With its delay and loops; an endless loop counts once.
  float Duration() const;
  float Elapsed() const;

  void Pause() const;
  void Play() const;
  /// Stops it where it is, for good.
  void Kill() const;
  /// Jumps to the end and runs the callbacks inside this call. An endless loop has no end and goes on.
  void Complete() const;
  /// Back to the starting value, paused. This and `Restart` also work after completion.
  void Rewind() const;
  void Restart() const;

  Wait operator co_await() const;

protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenState> state;
};

/// Tweens, pauses and callbacks on one timeline. Set a tween up before adding it; from then on the sequence drives it.
/// A part that is killed, or whose target is gone, is left out while the rest goes on.
///
///     Tweens::Sequence(this).Append(Tweens::Scale(icon, 1.2f, 0.1f)).Interval(0.5f).Call([this] { Close(); });
class Sequence : public Tween {
public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceState> state);

  /// After everything so far.
  Sequence Append(const Tween& tween) const;
  /// Along with what was appended last.
  Sequence Join(const Tween& tween) const;
  Sequence Insert(float atSeconds, const Tween& tween) const;
  Sequence Interval(float seconds) const;
  Sequence Call(Action callback) const;
  Sequence CallAt(float atSeconds, Action callback) const;

private:
  detail::SequenceState* Timeline() const;
};

}  // namespace Platform
