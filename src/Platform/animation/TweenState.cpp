#include "Platform/animation/TweenState.h"

#include "Platform/core/FrameLoop.h"
#include "Platform/core/Math.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"

namespace Platform::detail {
namespace {

/// 0.15 s is nine frames, however the two happen to round.
constexpr double kRoundingSeconds = 1e-5;
constexpr double kBeforeStart = -1;

/// Takes a copy, so that the callback may replace itself.
void Notify(Action callback) {
  if (callback) Contain("tween callback", callback);
}

struct RunningTweens {
  RunningTweens() {
    FrameLoop::On(FrameLoop::Phase::Tweens).Subscribe([this] {
      Step();
      Sweep();
    });
  }
  ~RunningTweens() {
    for (const auto& tween : std::exchange(tweens, {})) tween->Release();
  }

  void Step() {
    const float delta = Time::Delta();
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
      TweenState& tween = *tweens[i];
      if (tween.isPaused || tween.isInSequence || !tween.IsActive()) continue;
      try {
        tween.Seek(tween.elapsed + (tween.isRealTime ? Time::RealDelta() : delta));
      } catch (...) {
        LogCurrentException("tween");
        tween.isKilled = true;
      }
    }
  }

  void Sweep() {
    // Let go of apart from the list, because what a callback has captured may start a tween as it is destroyed.
    std::vector<std::shared_ptr<TweenState>> over;
    std::erase_if(tweens, [&](const std::shared_ptr<TweenState>& tween) {
      if (tween->IsActive() && !tween->isInSequence) return false;
      tween->isListed = false;
      over.push_back(tween);
      return true;
    });
    for (const auto& tween : over)
      if (!tween->IsAlive()) tween->Release();
  }

  std::vector<std::shared_ptr<TweenState>> tweens;
};

ProcessState<RunningTweens> running;

}  // namespace

TweenState::TweenState(TweenTarget target, float seconds)
    : target(std::move(target.lifetime)), seconds(seconds > 0 ? seconds : 0) {}

bool TweenState::WorksFor(const Lifetime& whom) const {
  return target.IsSameOwner(whom) || (owner && owner->IsSameOwner(whom));
}

float TweenState::ProgressAt(int loopIndex, float share) const {
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) share = 1 - share;
  const float progress = curve.keys.empty() ? Eased(ease, share) : curve(share);
  return loopType == LoopType::Incremental ? progress + static_cast<float>(loopIndex) : progress;
}

void TweenState::Seek(double time) {
  elapsed = std::max(time, 0.0);
  const double played = time - delay;
  if (played < -kRoundingSeconds) return Reset();

  const int stamp = interruptions;
  const auto pin = target.Pin();
  if (!std::exchange(hasBegun, true)) Begin();
  if (!std::exchange(isUnderway, true) && onStart) {
    Notify(onStart);
    if (WasInterrupted(stamp)) return;
  }

  const bool isAtEnd = loops != kLoopForever && time >= TotalSeconds() - kRoundingSeconds;
  const double lengths = seconds > 0 ? std::max(played, 0.0) / seconds : 0;
  const int loopNow = isAtEnd ? loops - 1 : static_cast<int>(lengths);
  while (loop < loopNow) {
    EndLoop(ProgressAt(loop++, 1));
    if (!WasInterrupted(stamp)) Notify(onLoop);
    if (WasInterrupted(stamp)) return;
  }
  loop = loopNow;

  Show(ProgressAt(loop, isAtEnd ? 1 : static_cast<float>(lengths - loop)));
  if (WasInterrupted(stamp)) return;
  const bool wasComplete = std::exchange(isComplete, isAtEnd);
  if (onUpdate) onUpdate();
  if (!isAtEnd || wasComplete || WasInterrupted(stamp)) return;
  Notify(onLoop);
  if (!WasInterrupted(stamp)) Notify(onComplete);
}

void TweenState::Reset() {
  isComplete = false;
  loop = 0;
  if (std::exchange(isUnderway, false)) ShowStart();
}

void TweenState::Complete() {
  if (!IsActive() || loops == kLoopForever) return;
  ++interruptions;
  Seek(TotalSeconds());
  // Its sequence would take it back to the present.
  if (isInSequence) isKilled = true;
}

void TweenState::Rewind() {
  if (!IsAlive()) return;
  ++interruptions;
  Seek(kBeforeStart);
  isPaused = true;
}

void TweenState::Release() {
  isKilled = true;
  onUpdate = onStart = onLoop = onComplete = nullptr;
}

void TweenState::Collect(const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) {
  if (WorksFor(whom) && IsActive()) found.push_back(shared_from_this());
}

SequenceState::SequenceState(TweenTarget target) : TweenState(std::move(target), 0) { ease = Ease::Linear; }

void SequenceState::Add(float atSeconds, std::shared_ptr<TweenState> tween) {
  if (!tween) return;
  tween->isInSequence = true;
  seconds = std::max(seconds, atSeconds + tween->TotalSeconds());
  entries.insert(std::ranges::upper_bound(entries, atSeconds, {}, &Entry::start), {atSeconds, std::move(tween)});
}

void SequenceState::Release() {
  TweenState::Release();
  for (const Entry& entry : entries) entry.tween->Release();
}

void SequenceState::Collect(const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) {
  if (!IsActive()) return;
  if (WorksFor(whom)) return found.push_back(shared_from_this());
  for (const Entry& entry : entries) entry.tween->Collect(whom, found);
}

void SequenceState::Show(float progress) {
  const int stamp = interruptions;
  const float time = Clamp01(progress) * seconds;
  const bool isBackwards = time < std::exchange(shownTime, time);
  // Of two entries that change the same thing, the one nearer to the present must have the last word.
  for (size_t i = 0, count = entries.size(); i < count && !WasInterrupted(stamp); ++i) {
    const auto& [start, tween] = entries[isBackwards ? count - 1 - i : i];
    const bool staysComplete = tween->isComplete && (!isBackwards || time - start >= tween->TotalSeconds());
    if (!staysComplete && tween->IsAlive()) tween->Seek(time - start);
  }
}

void SequenceState::ShowStart() {
  shownTime = 0;
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].tween->IsAlive()) entries[i].tween->Seek(kBeforeStart);
}

void SequenceState::EndLoop(float progress) {
  const int stamp = interruptions;
  Show(progress);
  if (loopType != LoopType::Yoyo && !WasInterrupted(stamp)) ShowStart();
}

void TweenRunner::Enlist(std::shared_ptr<TweenState> tween) {
  if (!std::exchange(tween->isListed, true)) running->tweens.push_back(std::move(tween));
}

std::vector<std::shared_ptr<TweenState>> TweenRunner::ActiveFor(const Lifetime& target) {
  std::vector<std::shared_ptr<TweenState>> found;
  if (const RunningTweens* all = running.Peek())
    for (const auto& tween : all->tweens)
      if (!tween->isInSequence) tween->Collect(target, found);
  return found;
}

}  // namespace Platform::detail
