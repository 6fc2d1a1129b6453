#include "Platform/core/Wait.h"

#include <algorithm>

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
namespace {

/// 0.15 s is nine frames, however the two happen to round.
constexpr double kRoundingSeconds = 1e-5;

struct Schedule {
  std::vector<std::shared_ptr<Strand>> strands;
  std::int64_t pass = 0;
};

ProcessState<Schedule> schedule;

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
  const std::vector<std::shared_ptr<Strand>>& strands = schedule->strands;
  for (size_t i = 0; i < strands.size(); ++i)
    if (Strand& strand = *strands[i]; !strand.IsOver() && !strand.isExecuting && isDue(strand)) strand.Resume();
}

void RunPass(Wait::Kind kind) {
  const std::int64_t pass = ++schedule->pass;
  ResumeWhere([=](const Strand& strand) { return strand.wait.kind == kind && strand.waitStamp < pass; });
}

}  // namespace

Strand::~Strand() {
  if (root) root.destroy();
}

void Strand::Stop() {
  if (!IsOver()) status = Status::Stopped;
}

void Strand::Resume() {
  if (IsOver()) return;
  if (!AreSubjectsAlive(*this)) return Stop();
  wait = {};
  isExecuting = true;
  next.resume();
  isExecuting = false;
  if (status == Status::Finished) WakeJoiners();
}

void Strand::WakeJoiners() {
  for (const std::weak_ptr<Strand>& weak : std::exchange(joiners, {}))
    if (const auto joiner = weak.lock(); joiner && joiner->wait.joined.get() == this) joiner->Resume();
}

bool PromiseBase::Suspend(std::coroutine_handle<> self, const Wait& wait) {
  if (!strand->IsOver()) {
    if (wait.kind == Wait::Kind::Condition && wait.condition()) return false;
    if (wait.kind == Wait::Kind::Join) {
      if (!wait.joined || wait.joined->IsOver()) return false;
      wait.joined->joiners.push_back(strand->weak_from_this());
    }
    strand->wait = wait;
    strand->waitStamp = RecursWithinFrame(wait.kind) ? schedule->pass : Time::Frame();
  }
  strand->next = self;
  strand->innermost = this;
  strand->isExecuting = false;
  return true;
}

void Scheduler::Enlist(std::shared_ptr<Strand> strand) { schedule->strands.push_back(std::move(strand)); }

void Scheduler::RunFixedStep() { RunPass(Wait::Kind::FixedStep); }

void Scheduler::RunEndOfFrame() { RunPass(Wait::Kind::EndOfFrame); }

void Scheduler::RunFrame() {
  const std::int64_t frame = Time::Frame();
  const float delta = Time::Delta();
  ResumeWhere([=](Strand& strand) { return strand.waitStamp < frame && IsDueThisFrame(strand, delta); });
}

void Scheduler::Sweep() {
  std::vector<std::shared_ptr<Strand>> over;
  std::erase_if(schedule->strands, [&](const std::shared_ptr<Strand>& strand) {
    if (strand->isExecuting) return false;
    if (!strand->IsOver() && AreSubjectsAlive(*strand)) return false;
    strand->Stop();
    over.push_back(strand);
    return true;
  });
  // Apart from the list, because a local's destructor may start a routine.
  for (const std::shared_ptr<Strand>& strand : over) {
    strand->wait = {};
    strand->innermost = nullptr;
    if (strand->root) std::exchange(strand->root, {}).destroy();
  }
}

void Scheduler::StopAll() {
  for (const std::shared_ptr<Strand>& strand : schedule->strands) strand->Stop();
  Sweep();
}

}  // namespace detail
}  // namespace Platform
