#include "Platform/animation/TweenState.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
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
    // The keys and the index go with the list: what a release lets go of may start a tween, which is listed anew.
    keys.clear();
    index.isFresh = false;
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
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
      std::shared_ptr<TweenState>& tween = tweens[i];
      if (tween->IsActive() && !tween->isInSequence) {
        tween->listedAt = static_cast<std::uint32_t>(kept);
        if (kept != i) {
          tweens[kept] = std::move(tween);
          keys[kept] = keys[i];
        }
        ++kept;
        continue;
      }
      tween->isListed = false;
      over.push_back(std::move(tween));
    }
    tweens.resize(kept);
    keys.resize(kept);
    if (!over.empty()) {
      index.always.clear();
      index.isFresh = false;
      index.searches = 0;
    }
    for (const auto& tween : over)
      if (!tween->IsAlive()) tween->Release();
    over.clear();
    spareOver = std::move(over);
  }

  /// What a search by key needs to know of a listed tween, beside it in a list of their own: a search reads these
  /// instead of each tween, and so does the making of the index.
  struct Keys {
    const void* target = nullptr;
    /// Its owner's, where it has an owner other than its target.
    const void* owner = nullptr;
    /// Whether a search by any key must ask it.
    bool isAsked = false;

    bool Names(const void* key) const { return isAsked || target == key || owner == key; }
    bool operator==(const Keys&) const = default;
  };

  static Keys KeysOf(const TweenState& tween) {
    if (IsFoundByAnyKey(tween)) return {.isAsked = true};
    return {.target = tween.targetKey,
            .owner = tween.owner && tween.ownerKey != tween.targetKey ? tween.ownerKey : nullptr};
  }

  /// Where the listed tweens that name each key stand in `tweens`, in list order, and where those stand that any key
  /// may find (sequences, whose entries are asked through them, and tweens with an owner or target that is not an
  /// object). Made once the same list has been searched by key a few times, and kept up as tweens join it or take an
  /// owner; a sweep that takes any out leaves it to be made again. Each key has a chain of the places that name it,
  /// found through a table open to probing: it is made in one pass over the list, and a tween that joins goes to the
  /// end of its key's chain, where hundreds of rays' pieces each name a key of their own.
  struct Index {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    struct Chain {
      const void* key = nullptr;
      std::uint32_t first = kNone;
      std::uint32_t last = kNone;
    };
    struct Link {
      std::uint32_t at;
      std::uint32_t next;
    };
    /// A power of two long, at most half of it used.
    std::vector<Chain> chains;
    std::size_t keys = 0;
    std::vector<Link> links;
    std::vector<std::uint32_t> always;
    bool isFresh = false;
    /// Searches of the list by key since it last changed, while the index is not fresh.
    int searches = 0;

    const Chain* Find(const void* key) const {
      for (std::size_t i = Start(key);; i = (i + 1) & (chains.size() - 1)) {
        const Chain& chain = chains[i];
        if (chain.key == key) return &chain;
        if (!chain.key) return nullptr;
      }
    }

    /// Adds the place to the key's chain, where it is not there already.
    void Add(const void* key, std::uint32_t at) {
      if (2 * (keys + 1) > chains.size()) Grow();
      Chain* chain = &chains[Start(key)];
      while (chain->key && chain->key != key) chain = &chains[(chain - chains.data() + 1) & (chains.size() - 1)];
      const auto link = static_cast<std::uint32_t>(links.size());
      if (!chain->key) {
        *chain = {.key = key, .first = link, .last = link};
        ++keys;
        links.push_back({.at = at, .next = kNone});
        return;
      }
      // Joining tweens come last; an owner given later may come after one that joined since.
      if (links[chain->last].at < at) {
        links[chain->last].next = link;
        chain->last = link;
        links.push_back({.at = at, .next = kNone});
        return;
      }
      std::uint32_t before = kNone, after = chain->first;
      for (; links[after].at < at; after = links[after].next) before = after;
      if (links[after].at == at) return;
      (before == kNone ? chain->first : links[before].next) = link;
      links.push_back({.at = at, .next = after});
    }

    void Clear(std::size_t places) {
      chains.assign(std::max<std::size_t>(16, std::bit_ceil(3 * places)), Chain{});
      keys = 0;
      links.clear();
      always.clear();
    }

  private:
    std::size_t Start(const void* key) const {
      // The low bits of an address say little: most objects are aligned alike.
      const auto bits = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(bits >> 32) & (chains.size() - 1);
    }

    void Grow() {
      std::vector<Chain> old = std::exchange(chains, std::vector<Chain>(2 * std::max<std::size_t>(8, chains.size())));
      for (const Chain& chain : old) {
        if (!chain.key) continue;
        std::size_t i = Start(chain.key);
        while (chains[i].key) i = (i + 1) & (chains.size() - 1);
        chains[i] = chain;
      }
    }
  };

  /// Fewer than this, and reading the keys of them all is as quick.
  static constexpr size_t kIndexedFrom = 32;
  /// Making the index costs about as much as ten readings of the list's keys, which lie side by side, but where a
  /// few searches come, hundreds follow: a colour special's rays end together.
  static constexpr int kSearchesBeforeIndex = 4;

  static bool IsFoundByAnyKey(const TweenState& tween) {
    return dynamic_cast<const SequenceState*>(&tween) || !tween.targetKey || (tween.owner && !tween.ownerKey);
  }

  /// Where the tween at `at` is found from, with its present owner.
  void Place(std::uint32_t at) {
    const Keys& named = keys[at];
    if (named.isAsked) {
      std::vector<std::uint32_t>& list = index.always;
      // Joining tweens come last; an owner given later may come after one that joined since.
      if (list.empty() || list.back() < at) return list.push_back(at);
      if (const auto place = std::ranges::lower_bound(list, at); place == list.end() || *place != at)
        list.insert(place, at);
      return;
    }
    index.Add(named.target, at);
    if (named.owner) index.Add(named.owner, at);
  }

  void Rebuild() {
    index.Clear(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      const Keys& named = keys[i];
      const auto at = static_cast<std::uint32_t>(i);
      if (named.isAsked) {
        index.always.push_back(at);
        continue;
      }
      index.Add(named.target, at);
      if (named.owner) index.Add(named.owner, at);
    }
    index.isFresh = true;
  }

  void Collect(std::uint32_t at, const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) const {
    if (!tweens[at]->isInSequence) tweens[at]->Collect(whom, found);
  }

  /// What the index finds for the key, in list order.
  void CollectIndexed(const void* key, const Lifetime& whom, std::vector<std::shared_ptr<TweenState>>& found) const {
    const Index::Chain* chain = index.Find(key);
    std::uint32_t link = chain ? chain->first : Index::kNone;
    const auto next = [&] {
      const std::uint32_t at = index.links[link].at;
      link = index.links[link].next;
      return at;
    };
    const std::vector<std::uint32_t>& always = index.always;
    // Both lists are in list order, so the answer is in the order a walk gives it; a tween that took an owner which is
    // not an object stands in both.
    for (size_t j = 0; link != Index::kNone || j < always.size();) {
      if (j == always.size() || (link != Index::kNone && index.links[link].at < always[j])) {
        Collect(next(), whom, found);
      } else {
        if (link != Index::kNone && index.links[link].at == always[j]) next();
        Collect(always[j++], whom, found);
      }
    }
  }

  std::vector<std::shared_ptr<TweenState>> tweens;
  /// Those of `tweens`, at the same places.
  std::vector<Keys> keys;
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
  const auto at = static_cast<std::uint32_t>(all.tweens.size());
  tween->listedAt = at;
  all.keys.push_back(RunningTweens::KeysOf(*tween));
  all.tweens.push_back(std::move(tween));
  if (all.index.isFresh) all.Place(at);
  all.index.searches = 0;
}

void TweenRunner::NoteOwner(TweenState& tween) {
  RunningTweens* all = running.Peek();
  if (!all || !tween.isListed) return;
  all->keys[tween.listedAt] = RunningTweens::KeysOf(tween);
  // Of the index's lists it stood in, it can only be missing from its owner's: being there too changes no answer.
  if (all->index.isFresh) all->Place(tween.listedAt);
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
  if (!key) return walkAll();
  // Only a tween that names the key, or that any key must ask, can work for it: the others are passed over by their
  // keys, in list order. The first searches of a changed list read all its keys: the index pays only where there are
  // many.
  const auto readKeys = [&] {
    const std::vector<RunningTweens::Keys>& keys = all->keys;
    for (std::uint32_t at = 0; at < keys.size(); ++at)
      if (keys[at].Names(key)) all->Collect(at, target, found);
  };
  RunningTweens::Index& index = all->index;
  if (all->tweens.size() < RunningTweens::kIndexedFrom ||
      (!index.isFresh && ++index.searches < RunningTweens::kSearchesBeforeIndex)) {
    readKeys();
  } else {
    if (!index.isFresh) all->Rebuild();
    all->CollectIndexed(key, target, found);
  }
#ifndef NDEBUG
  for (std::uint32_t at = 0; at < all->tweens.size(); ++at)
    if (all->tweens[at]->listedAt != at || all->keys[at] != RunningTweens::KeysOf(*all->tweens[at])) {
      fmt::print(stderr, "the keys of the running tween at {} are not its own\n", at);
      std::abort();
    }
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
