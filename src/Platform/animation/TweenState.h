#pragma once

#include "Platform/animation/Tween.h"
#include "Platform/core/KeptBlocks.h"

namespace Platform::detail {

/// A tween behind its handles: its timing, its loops and its callbacks. A subclass says what changes.
class TweenState : public std::enable_shared_from_this<TweenState> {
public:
  TweenState(TweenTarget target, float seconds);
  virtual ~TweenState() = default;

  bool IsAlive() const { return !isKilled && target.IsAlive() && (!owner || owner->IsAlive()); }
  bool IsActive() const { return !isComplete && IsAlive(); }
  bool WorksFor(const Lifetime& whom) const;
  float TotalSeconds() const { return delay + seconds * static_cast<float>(std::max(loops, 1)); }

  /// Shows the tween as it is `time` after it was made, with the callbacks that are due by then.
  void Seek(double time);
  void Complete();
  void Rewind();
  /// Drops the callbacks of a dead tween, which may hold its own handle.
  virtual void Release();

  /// Puts the value given in place as the start, with the present one as the end.
  virtual void RunFromGivenValue() {}
  /// Adds this tween and those inside it to `found`, if they work for `whom`.
  virtual void Collect(const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found);

  Lifetime target;
  std::optional<Lifetime> owner;
  /// The objects that `target` and `owner` were given as (`TweenTarget::key`); null where they were not objects.
  const void* targetKey = nullptr;
  const void* ownerKey = nullptr;
  double elapsed = 0;
  /// Of one loop.
  float seconds;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool isRealTime = false;
  bool isRelative = false;
  bool isPaused = false;
  bool isComplete = false;
  bool isKilled = false;
  bool isInSequence = false;
  bool isListed = false;
  /// Where it stands in the running list, while the list's index of keys is up to date.
  std::uint32_t listedAt = 0;
  /// Takes the place of the ease when it has keys.
  Curve curve;
  Action onUpdate, onStart, onLoop, onComplete;

protected:
  /// Once, at the first step: the moment to read starting values.
  virtual void Begin() {}
  /// `progress` is eased; it passes 1 in an overshoot and in incremental loops.
  virtual void Show(float progress) = 0;
  virtual void ShowStart() { Show(0); }
  /// Finishes one loop before the next is shown.
  virtual void EndLoop([[maybe_unused]] float progress) {}

  /// Whether a callback has killed, rewound or completed this tween since `stamp` was taken from `interruptions`.
  bool WasInterrupted(int stamp) const { return stamp != interruptions || !IsAlive(); }

  /// Arrives exactly, which interpolation alone does not promise.
  template <class T>
  static T Blend(const T& from, const T& to, float progress) {
    return progress == 1 ? to : from + (to - from) * progress;
  }

  int interruptions = 0;

private:
  float ProgressAt(int loopIndex, float share) const;
  void Reset();

  int loop = 0;
  bool hasBegun = false;
  bool isUnderway = false;
};

class SequenceState final : public TweenState {
public:
  explicit SequenceState(TweenTarget target);

  void Add(float atSeconds, std::shared_ptr<TweenState> tween);
  void Release() override;
  void Collect(const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) override;

  float lastAppendedAt = 0;

private:
  struct Entry {
    float start;
    std::shared_ptr<TweenState> tween;
  };

  void Show(float progress) override;
  void ShowStart() override;
  void EndLoop(float progress) override;

  /// In order of their start.
  std::vector<Entry> entries;
  float shownTime = 0;
};

/// Steps the tweens once a frame, in the order they were started.
namespace TweenRunner {

/// A tween that is started by another's callback takes its first step in the next frame.
void Enlist(std::shared_ptr<TweenState> tween);
/// After the tween's owner was set.
void NoteOwner(TweenState& tween);
/// The active tweens that work for the target, in the order they were started. With the target's key, only the
/// tweens that name that key, and those that cannot be told by a key, are asked.
std::vector<std::shared_ptr<TweenState>> ActiveFor(const Lifetime& target, const void* key = nullptr);
/// The same, added to `found`.
void ActiveFor(const Lifetime& target, const void* key, std::vector<std::shared_ptr<TweenState>>& found);

template <class State, class... Args>
Tween Start(Args&&... args) {
  auto state = MakeSharedKept<State>(std::forward<Args>(args)...);
  Enlist(state);
  return Tween(std::move(state));
}

}  // namespace TweenRunner
}  // namespace Platform::detail
