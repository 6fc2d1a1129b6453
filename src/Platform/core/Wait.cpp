#include "Platform/core/Wait.h"

#include "Platform/core/Enlisted.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Time.h"

namespace Platform {

Wait NextFrame() { return {}; }
Wait EndOfFrame() { return {.kind = Wait::Kind::EndOfFrame}; }
Wait FixedStep() { return {.kind = Wait::Kind::FixedStep}; }
Wait Seconds(float seconds) { return {.kind = Wait::Kind::Seconds, .seconds = seconds}; }
Wait RealSeconds(float seconds) { return {.kind = Wait::Kind::RealSeconds, .seconds = seconds}; }
Wait Until(std::function<bool()> condition) {
  return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}
Wait While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

namespace detail {

ProcessState<std::uint64_t> strandsEnlisted;

namespace {

/// 0.15 s is nine frames, however the two happen to round.
constexpr double kRoundingSeconds = 1e-5;

/// How many spent strands (see `Schedule::spent`) a frame takes off the list and frees at most. A blast's frame ends
/// ~800 crushes at once; spread over the frames after it, which free at most this many each, they cost those frames
/// little.
constexpr std::size_t kSpentPerFrame = 256;

struct Spent {
  StrandPtr<Strand> strand;
  /// The frame whose sweep found it ended: it goes in a later one.
  std::int64_t frame = 0;
};

struct Schedule {
  /// In the order they were started; empty where one has been swept, until a sweep closes the gaps.
  std::vector<StrandPtr<Strand>> strands;
  std::size_t gaps = 0;
  /// Those that ended since the last sweep, and those that were still running at it.
  std::vector<Strand*> ended;
  /// Kept between sweeps so that a sweep does not go to the heap.
  std::vector<StrandPtr<Strand>> spare;
  /// Those waiting for the next fixed step or the end of the frame, so that those passes need not look at every strand.
  std::vector<StrandPtr<Strand>> fixedStepWaiters;
  std::vector<StrandPtr<Strand>> endOfFrameWaiters;
  std::vector<StrandPtr<Strand>> spareWaiters;
  std::int64_t pass = 0;
  /// Strands whose routine ran to its end and let go of what it held (`LetGo`), in the order they were found, from
  /// `firstSpent` on: nothing that anyone could see goes with their frames, so they leave the list and their memory
  /// is given back over the sweeps of the frames after the one that ends them. Until then the walks pass over them as
  /// over any that has ended.
  std::vector<Spent> spent;
  std::size_t firstSpent = 0;
  /// The frame whose sweeps freed `freedSpent` of them.
  std::int64_t freeingFrame = -1;
  std::size_t freedSpent = 0;
  /// Room for the ended by their places, kept between sweeps (`PutInPlaceOrder`).
  std::vector<Strand*> byPlace;
  /// Room for a pass's waiters by their places and in their new order, kept between passes (`PutWaitersInPlaceOrder`).
  std::vector<std::uint32_t> waiterAt;
  std::vector<StrandPtr<Strand>> spareOrdered;
};

ProcessState<Schedule> schedule;

/// Set when objects have gone whose strands may not have been stopped: the next sweep then looks at every strand.
std::atomic<bool> mayHaveLostSubjects = false;

bool RecursWithinFrame(Wait::Kind kind) { return kind == Wait::Kind::EndOfFrame || kind == Wait::Kind::FixedStep; }

bool AreSubjectsAlive(const Strand& strand) {
  for (const PromiseBase* promise = strand.innermost; promise; promise = promise->outer)
    if (!promise->subject.IsAlive()) return false;
  return true;
}

bool ConditionHolds(Strand& strand) {
  try {
    if (AreSubjectsAlive(strand)) return strand.wait.condition();
  } catch (...) {
    LogCurrentException("wait condition");
  }
  strand.Stop();
  return false;
}

bool IsDueThisFrame(Strand& strand, float delta) {
  Wait& wait = strand.wait;
  switch (wait.kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::Seconds: return (wait.seconds -= delta) <= kRoundingSeconds;
    case Wait::Kind::RealSeconds: return (wait.seconds -= Time::RealDelta()) <= kRoundingSeconds;
    case Wait::Kind::Condition: return ConditionHolds(strand);
    case Wait::Kind::Join: return wait.joined->IsOver();
    case Wait::Kind::EndOfFrame:
    case Wait::Kind::FixedStep: return false;
  }
  return false;
}

void ResumeWhere(auto isDue) {
  // By index: a strand that runs may start others.
  const std::vector<StrandPtr<Strand>>& strands = schedule->strands;
  for (size_t i = 0; i < strands.size(); ++i)
    if (Strand* strand = strands[i].get(); strand && !strand->IsOver() && !strand->isExecuting && isDue(*strand))
      strand->Resume();
}

void NoteEnded(BareStrand& ended) {
  if (!ended.isScheduled) return;
  if (Strand& strand = static_cast<Strand&>(ended); strand.place != Strand::kUnlisted)
    schedule->ended.push_back(&strand);
}

bool HasLetGo(const Strand& strand) { return strand.isBodyDone && strand.hasLetGo; }

#ifndef NDEBUG
/// No object has gone since the last look at every strand, so the ended ones were all that could go, apart from those
/// that let go, which go in a later frame.
void CheckNoneLeftCouldGo(const Schedule& plan) {
  for (const StrandPtr<Strand>& listed : plan.strands)
    if (listed && !listed->isExecuting && !HasLetGo(*listed) && (listed->IsOver() || !AreSubjectsAlive(*listed))) {
      std::fputs("A strand that could go was not among the ended ones\n", stderr);
      std::abort();
    }
}
#endif

/// Puts the ended in the order of their places on the list. Routines mostly end in the order they run, but a frame
/// that lays a thousand pieces of paint ends their thousands of shape routines out of that order, and a sort of them
/// was half its sweep: a pass over the places instead costs the list's length. Each strand has a place of its own,
/// so both give one order.
void PutInPlaceOrder(Schedule& plan) {
  std::vector<Strand*>& ended = plan.ended;
  if (std::ranges::is_sorted(ended, {}, &Strand::place)) return;
  const std::size_t listed = plan.strands.size();
  const auto sort = [&] { std::ranges::sort(ended, {}, &Strand::place); };
  // A sort costs about the count of the ended times its logarithm.
  constexpr std::size_t kFewest = 64;
  if (ended.size() < kFewest || ended.size() * std::bit_width(ended.size()) < listed) return sort();
  std::vector<Strand*>& byPlace = plan.byPlace;
  byPlace.assign(listed, nullptr);
  for (Strand* strand : ended) {
    // One taken off the list, or met twice, goes where a sort puts it.
    if (strand->place >= listed || byPlace[strand->place]) return sort();
    byPlace[strand->place] = strand;
  }
  std::size_t at = 0;
  for (Strand* strand : byPlace)
    if (strand) ended[at++] = strand;
}

/// Takes out those that may go, in the order they run. Those still on the stack stay for a later sweep.
void TakeOver(Schedule& plan, std::vector<StrandPtr<Strand>>& over, std::int64_t frame) {
  const auto take = [&](Strand& strand) {
    // Off the list before it is stopped, so that stopping it does not note it as ended again: it goes now.
    const std::size_t place = std::exchange(strand.place, Strand::kUnlisted);
    strand.Stop();
    over.push_back(std::move(plan.strands[place]));
    ++plan.gaps;
  };
  if (mayHaveLostSubjects.exchange(false, std::memory_order_relaxed)) {
    plan.ended.clear();
    bool isAnyRunning = false;
    for (const StrandPtr<Strand>& listed : plan.strands) {
      if (!listed) continue;
      Strand& strand = *listed;
      if (strand.isExecuting)
        isAnyRunning = true;
      else if (strand.IsOver() || !AreSubjectsAlive(strand))
        take(strand);
    }
    // One that runs now was not asked about its objects.
    if (isAnyRunning) mayHaveLostSubjects.store(true, std::memory_order_relaxed);
#ifndef NDEBUG
    // Those taken go at the end of this sweep: none may wait among the ended for the next one.
    for (const Strand* strand : plan.ended)
      if (strand->place == Strand::kUnlisted) {
        std::fputs("A strand taken off the list is still among the ended ones\n", stderr);
        std::abort();
      }
#endif
    return;
  }
  std::vector<Strand*>& ended = plan.ended;
  // Those that let go are put aside at a look at their marks, for a later frame: a blast ends hundreds of them.
  std::size_t kept = 0;
  for (Strand* strand : ended)
    if (!strand->isExecuting && HasLetGo(*strand))
      plan.spent.push_back({StrandPtr<Strand>(strand), frame});
    else
      ended[kept++] = strand;
  ended.resize(kept);
  PutInPlaceOrder(plan);
  kept = 0;
  for (Strand* strand : ended)
    if (strand->isExecuting)
      ended[kept++] = strand;
    else
      take(*strand);
  ended.resize(kept);
#ifndef NDEBUG
  CheckNoneLeftCouldGo(plan);
#endif
}

/// Closes the gaps once they are an eighth of the list: each costs its share of one pass, and the passes that walk
/// the list walk few of them.
void CloseGaps(Schedule& plan) {
  if (plan.gaps < 16 || 8 * plan.gaps < plan.strands.size()) return;
  // In one pass: each moves down to its new place and learns it.
  std::vector<StrandPtr<Strand>>& strands = plan.strands;
  std::size_t place = 0;
  for (std::size_t at = 0; at < strands.size(); ++at) {
    if (!strands[at]) continue;
    strands[at]->place = place;
    if (at != place) strands[place] = std::move(strands[at]);
    ++place;
  }
  strands.resize(place);
  plan.gaps = 0;
}

/// Runs the destructors of what the frame's arguments and promise hold: for one that let go, there is only memory.
void FreeFrame(Strand& strand) { std::exchange(strand.root, {}).destroy(); }

bool IsSpentDue(const Schedule& plan, std::int64_t frame) {
  return plan.firstSpent < plan.spent.size() && plan.spent[plan.firstSpent].frame < frame &&
         (plan.freeingFrame != frame || plan.freedSpent < kSpentPerFrame);
}

/// Takes off the list and frees those found before this frame, up to this frame's share, or every one. Those that a
/// look at every strand took already are only freed.
void FreeSpent(Schedule& plan, bool isEvery) {
  const std::int64_t frame = Time::Frame();
  if (plan.freeingFrame != frame) {
    plan.freeingFrame = frame;
    plan.freedSpent = 0;
  }
  std::vector<Spent>& spent = plan.spent;
  while (plan.firstSpent < spent.size() &&
         (isEvery || (spent[plan.firstSpent].frame < frame && plan.freedSpent < kSpentPerFrame))) {
    const StrandPtr<Strand> strand = std::move(spent[plan.firstSpent++].strand);
    ++plan.freedSpent;
    if (strand->place != Strand::kUnlisted) {
      // Its wait was emptied as it was resumed for the last time.
      plan.strands[std::exchange(strand->place, Strand::kUnlisted)] = {};
      ++plan.gaps;
      strand->joiners.clear();
      strand->innermost = nullptr;
    }
    if (strand->root) FreeFrame(*strand);
  }
  // The freed ones leave the front once they are half of the list, so that it does not grow while it never empties.
  if (plan.firstSpent == spent.size()) {
    spent.clear();
    plan.firstSpent = 0;
  } else if (2 * plan.firstSpent > spent.size()) {
    spent.erase(spent.begin(), spent.begin() + static_cast<std::ptrdiff_t>(plan.firstSpent));
    plan.firstSpent = 0;
  }
}

std::vector<StrandPtr<Strand>>& WaitersOf(Schedule& plan, Wait::Kind kind) {
  return kind == Wait::Kind::FixedStep ? plan.fixedStepWaiters : plan.endOfFrameWaiters;
}

/// Puts a pass's waiters in the order of their places on the list. A frame that lays a thousand pieces of paint has
/// their thousands of shape routines wait for its end, begun in the order their pieces were laid and not in that of
/// their places, and a sort of them, asking each strand its place again at every comparison, was most of the pass: as
/// with the ended, each is put at its place in one pass over the list instead, where they are many. Each strand has a
/// place of its own, so both give one order; one off the list, or met twice, goes where the sort puts it.
void PutWaitersInPlaceOrder(Schedule& plan, std::vector<StrandPtr<Strand>>& waiters) {
  const auto sort = [&] {
    std::ranges::sort(waiters, {}, [](const StrandPtr<Strand>& strand) { return strand->place; });
  };
  const std::size_t listed = plan.strands.size();
  // A sort costs about the count of the waiters times its logarithm.
  constexpr std::size_t kFewest = 64;
  if (waiters.size() < kFewest || waiters.size() * std::bit_width(waiters.size()) < listed) return sort();
  std::vector<std::uint32_t>& waiterAt = plan.waiterAt;
  waiterAt.assign(listed, 0);
  for (std::size_t i = 0; i < waiters.size(); ++i) {
    const std::size_t place = waiters[i]->place;
    if (place >= listed || waiterAt[place] != 0) return sort();
    waiterAt[place] = static_cast<std::uint32_t>(i + 1);
  }
  std::vector<StrandPtr<Strand>>& ordered = plan.spareOrdered;
  ordered.clear();
  // Room first, so that no handle is moved before every one has its place.
  ordered.reserve(waiters.size());
  for (const std::uint32_t at : waiterAt)
    if (at != 0) ordered.push_back(std::move(waiters[at - 1]));
  std::swap(waiters, ordered);
  // Only the emptied handles are left there.
  ordered.clear();
}

void RunPass(Wait::Kind kind) {
  Schedule& plan = *schedule;
  const std::int64_t pass = ++plan.pass;
  // Most passes find nobody waiting.
  if (WaitersOf(plan, kind).empty()) return;
  // Whoever waits for this pass from now on, even within it, waits for the next one.
  std::vector<StrandPtr<Strand>> waiters = std::exchange(WaitersOf(plan, kind), std::move(plan.spareWaiters));
  PutWaitersInPlaceOrder(plan, waiters);
  for (const StrandPtr<Strand>& waiter : waiters)
    if (Strand& strand = *waiter;
        !strand.IsOver() && !strand.isExecuting && strand.wait.kind == kind && strand.waitStamp < pass)
      strand.Resume();
  waiters.clear();
  schedule->spareWaiters = std::move(waiters);
}

}  // namespace

BareStrand::~BareStrand() = default;

Strand::~Strand() {
  if (root) root.destroy();
}

void BareStrand::Stop() {
  if (IsOver()) return;
  status = Status::Stopped;
  NoteEnded(*this);
}

void BareStrand::Finish() {
  if (IsOver()) return;
  status = Status::Finished;
  NoteEnded(*this);
}

void Strand::Resume() {
  if (IsOver()) return;
  if (!AreSubjectsAlive(*this)) return Stop();
  // Field by field: most waits hold neither a condition nor a strand, and then there is nothing to free. The kind
  // tells, so that a resume reads no more of the wait than the frame's walk did. The seconds stay as the count-down
  // left them, so that a routine woken from a wait of time can learn how far past its end the last step took it.
  const Wait::Kind kind = wait.kind;
  wait.kind = Wait::Kind::Frame;
  if (kind == Wait::Kind::Condition) wait.condition = nullptr;
  if (kind == Wait::Kind::Join) wait.joined.reset();
  isExecuting = true;
  next.resume();
  isExecuting = false;
  if (status == Status::Finished) WakeJoiners();
}

void BareStrand::WakeJoiners() {
  for (const StrandPtr<Strand>& joiner : std::exchange(joiners, {}))
    if (joiner->wait.joined.get() == this) joiner->Resume();
}

bool PromiseBase::Suspend(std::coroutine_handle<> self, const Wait& wait) {
  if (!strand->IsOver()) {
    if (wait.kind == Wait::Kind::Condition && wait.condition()) return false;
    if (wait.kind == Wait::Kind::Join) {
      if (!wait.joined || wait.joined->IsOver()) return false;
      wait.joined->joiners.emplace_back(strand);
    }
    // What a resume leaves empty is only filled for the kind of wait that reads it, so that the kind tells a resume
    // what there is to free.
    Wait& kept = strand->wait;
    kept.kind = wait.kind;
    kept.seconds = wait.seconds;
    if (wait.kind == Wait::Kind::Condition) kept.condition = wait.condition;
    if (wait.kind == Wait::Kind::Join) kept.joined = wait.joined;
    if (RecursWithinFrame(wait.kind)) {
      strand->waitStamp = schedule->pass;
      WaitersOf(*schedule, wait.kind).emplace_back(strand);
    } else {
      strand->waitStamp = Time::Frame();
    }
  }
  strand->next = self;
  strand->innermost = this;
  strand->isExecuting = false;
  return true;
}

void PromiseBase::LetGo() noexcept {
  if (outer) return;
  // A promise holds either a shared object or an `Object`'s lifetime, never both: a blast lets go of hundreds of
  // shared pieces in one frame, whose lifetime was never set.
  if (keepAlive)
    keepAlive.reset();
  else
    subject = {};
  strand->hasLetGo = true;
}

void NoteObjectsGone() noexcept { mayHaveLostSubjects.store(true, std::memory_order_relaxed); }

void Scheduler::Enlist(StrandPtr<Strand> strand) {
  ++*strandsEnlisted;
  strand->place = schedule->strands.size();
  schedule->strands.push_back(std::move(strand));
}

void Scheduler::RunFixedStep() { RunPass(Wait::Kind::FixedStep); }

void Scheduler::RunEndOfFrame() { RunPass(Wait::Kind::EndOfFrame); }

void Scheduler::RunFrame() {
  const std::int64_t frame = Time::Frame();
  const float delta = Time::Delta();
  ResumeWhere([=](Strand& strand) { return strand.waitStamp < frame && IsDueThisFrame(strand, delta); });
}

void Scheduler::Sweep() {
  Schedule& plan = *schedule;
  // Most frames' sweeps find nothing ended and no object gone; the gaps are as the last one left them.
  if (plan.ended.empty() && !mayHaveLostSubjects.load(std::memory_order_relaxed)) {
#ifndef NDEBUG
    CheckNoneLeftCouldGo(plan);
#endif
    if (IsSpentDue(plan, Time::Frame())) FreeSpent(plan, false);
    return;
  }
  const std::int64_t frame = Time::Frame();
  std::vector<StrandPtr<Strand>> over = std::move(plan.spare);
  TakeOver(plan, over, frame);
  CloseGaps(plan);
  // Apart from the list, because a local's destructor may start a routine. Each is let go as soon as its frames are
  // gone, while its lines are still in the cache: a blast's frame ends hundreds at once.
  for (StrandPtr<Strand>& held : over) {
    StrandPtr<Strand> strand = std::move(held);
    // What a resume leaves empty is only cleared when the wait's kind holds it.
    Wait& wait = strand->wait;
    const Wait::Kind kind = wait.kind;
    wait.kind = Wait::Kind::Frame;
    wait.seconds = 0;
    if (kind == Wait::Kind::Condition) wait.condition = nullptr;
    if (kind == Wait::Kind::Join) wait.joined.reset();
    // Each of two strands that waited for one another could otherwise keep the other.
    strand->joiners.clear();
    strand->innermost = nullptr;
    if (!strand->root) continue;
    // Those that let go and were taken by a look at every strand.
    if (HasLetGo(*strand))
      plan.spent.push_back({std::move(strand), frame});
    else
      FreeFrame(*strand);
  }
  over.clear();
  if (over.capacity() > plan.spare.capacity()) plan.spare = std::move(over);
  if (IsSpentDue(plan, frame)) FreeSpent(plan, false);
}

void Scheduler::StopAll() {
  for (const StrandPtr<Strand>& strand : schedule->strands)
    if (strand) strand->Stop();
  Sweep();
  FreeSpent(*schedule, true);
}

}  // namespace detail

}  // namespace Platform
