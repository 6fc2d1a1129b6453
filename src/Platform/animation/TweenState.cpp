#include "Platform/animation/TweenState.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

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
    // Let go of apart from the list, because what a callback has captured may start a tween as it is destroyed. The
    // list of those that are over keeps its room from frame to frame, as the index does.
    std::vector<std::shared_ptr<TweenState>> over = std::move(spareOver);
    std::erase_if(tweens, [&](const std::shared_ptr<TweenState>& tween) {
      if (tween->IsActive() && !tween->isInSequence) return false;
      tween->isListed = false;
      over.push_back(tween);
      return true;
    });
    if (!over.empty()) {
      index.byKey.clear();
      index.always.clear();
      index.isFresh = false;
      index.searches = 0;
    }
    for (const auto& tween : over)
      if (!tween->IsAlive()) tween->Release();
    over.clear();
    spareOver = std::move(over);
  }

  /// Where the listed tweens that name each key stand in `tweens`, sorted by key and then by place, and where those
  /// stand that any key may find (sequences, whose entries are asked through them, and tweens with an owner or target
  /// that is not an object). Made once the same list has been searched by key a few times, and kept up as tweens join
  /// it or take an owner; a sweep that takes any out leaves it to be made again.
  struct Index {
    std::vector<std::pair<const void*, std::uint32_t>> byKey;
    std::vector<std::uint32_t> always;
    bool isFresh = false;
    /// Searches of the list by key since it last changed, while the index is not fresh.
    int searches = 0;
  };

  /// Fewer than this, and walking them all is as quick.
  static constexpr size_t kIndexedFrom = 32;
  /// Making the index costs about as much as this many walks.
  static constexpr int kSearchesBeforeIndex = 8;

  /// Where the tween at `at` is found from, with its present owner.
  void Place(TweenState& tween, std::uint32_t at) {
    tween.listedAt = at;
    const auto add = [](auto& list, const auto& entry) {
      // Joining tweens come last; an owner given later may come after one that joined since.
      if (list.empty() || list.back() < entry) return list.push_back(entry);
      if (const auto place = std::ranges::lower_bound(list, entry); place == list.end() || *place != entry)
        list.insert(place, entry);
    };
    const bool isSequence = dynamic_cast<const SequenceState*>(&tween) != nullptr;
    if (isSequence || !tween.targetKey || (tween.owner && !tween.ownerKey)) return add(index.always, at);
    add(index.byKey, std::pair(tween.targetKey, at));
    if (tween.owner && tween.ownerKey != tween.targetKey) add(index.byKey, std::pair(tween.ownerKey, at));
  }

  void Rebuild() {
    index.byKey.clear();
    index.always.clear();
    for (size_t i = 0; i < tweens.size(); ++i) {
      TweenState& tween = *tweens[i];
      const auto at = static_cast<std::uint32_t>(i);
      tween.listedAt = at;
      if (dynamic_cast<const SequenceState*>(&tween) || !tween.targetKey || (tween.owner && !tween.ownerKey)) {
        index.always.push_back(at);
        continue;
      }
      index.byKey.emplace_back(tween.targetKey, at);
      if (tween.owner && tween.ownerKey != tween.targetKey) index.byKey.emplace_back(tween.ownerKey, at);
    }
    std::ranges::sort(index.byKey);
    index.isFresh = true;
  }

  void Collect(std::uint32_t at, const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) const {
    if (!tweens[at]->isInSequence) tweens[at]->Collect(whom, found);
  }

  std::vector<std::shared_ptr<TweenState>> tweens;
  Index index;
  std::vector<std::shared_ptr<TweenState>> spareOver;
};

ProcessState<RunningTweens> running;

}  // namespace

TweenState::TweenState(TweenTarget target, float seconds)
    : target(std::move(target.lifetime)), targetKey(target.key), seconds(seconds > 0 ? seconds : 0) {}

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
  if (std::exchange(tween->isListed, true)) return;
  RunningTweens& all = *running;
  all.tweens.push_back(std::move(tween));
  if (all.index.isFresh) all.Place(*all.tweens.back(), static_cast<std::uint32_t>(all.tweens.size() - 1));
  all.index.searches = 0;
}

void TweenRunner::NoteOwner(TweenState& tween) {
  RunningTweens* all = running.Peek();
  if (!all || !tween.isListed) return;
  // Of the lists it stood in, it can only be missing from its owner's: being there too changes no answer.
  if (all->index.isFresh) all->Place(tween, tween.listedAt);
  all->index.searches = 0;
}

std::vector<std::shared_ptr<TweenState>> TweenRunner::ActiveFor(const Lifetime& target, const void* key) {
  std::vector<std::shared_ptr<TweenState>> found;
  ActiveFor(target, key, found);
  return found;
}

void TweenRunner::ActiveFor(const Lifetime& target, const void* key, std::vector<std::shared_ptr<TweenState>>& found) {
  RunningTweens* all = running.Peek();
  if (!all) return;
  [[maybe_unused]] const size_t from = found.size();
  const auto walkAll = [&] {
    for (std::uint32_t at = 0; at < all->tweens.size(); ++at) all->Collect(at, target, found);
  };
  if (!key || all->tweens.size() < RunningTweens::kIndexedFrom) return walkAll();
  // The first searches of a changed list walk it, as before: the index pays only where there are many.
  if (!all->index.isFresh && ++all->index.searches < RunningTweens::kSearchesBeforeIndex) return walkAll();
  if (!all->index.isFresh) all->Rebuild();
  const auto keyed = std::ranges::equal_range(all->index.byKey, key, {}, &std::pair<const void*, std::uint32_t>::first);
  const std::vector<std::uint32_t>& always = all->index.always;
  // Both lists are in list order, so the answer is in the order a walk gives it; a tween that took an owner which is
  // not an object stands in both.
  auto i = keyed.begin();
  for (size_t j = 0; i != keyed.end() || j < always.size();) {
    if (j == always.size() || (i != keyed.end() && i->second < always[j])) {
      all->Collect((i++)->second, target, found);
    } else {
      if (i != keyed.end() && i->second == always[j]) ++i;
      all->Collect(always[j++], target, found);
    }
  }
#ifndef NDEBUG
  std::vector<std::shared_ptr<TweenState>> walked;
  for (std::uint32_t at = 0; at < all->tweens.size(); ++at) all->Collect(at, target, walked);
  if (!std::ranges::equal(walked, std::span(found).subspan(from))) {
    fmt::print(stderr, "the index of running tweens found {} of the {} that work for a target\n", found.size() - from,
               walked.size());
    std::abort();
  }
#endif
}

}  // namespace Platform::detail
