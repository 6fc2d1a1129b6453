/*
 * Chains nested routines on one strand and passes control between them. Awaiting a routine goes
 * through `Enter`, which records the caller; the final suspend moves `innermost` back out and
 * resumes that caller. `Start` makes a routine the root of a new strand instead.
 */
#include "Platform/core/Routine.h"

#include "Platform/core/Log.h"
#include "Platform/core/Task.h"

namespace Platform {

std::coroutine_handle<> Routine::promise_type::Return::await_suspend(Frame finished) const noexcept {
  const promise_type& promise = finished.promise();
  detail::Strand& strand = *promise.strand;
  // A routine without a caller is the strand's root, so only its end completes the body.
  if (!promise.caller) strand.isBodyDone = true;
  // The strand may have been stopped during the last step, and then the caller must not run on.
  if (strand.IsOver()) {
    strand.isExecuting = false;
    return std::noop_coroutine();
  }
  strand.innermost = promise.outer;
  if (promise.caller) return promise.caller;
  strand.Finish();
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  // Kept for `await_resume` to rethrow in the caller; with no caller to go on, the error is
  // handled here.
  if (caller && !strand->IsOver()) {
    error = std::current_exception();
    return;
  }
  try {
    throw;
  } catch (const TaskCancelled&) {
    // What the routine waited for has gone with its owner, which is no fault.
  } catch (...) {
    LogCurrentException("routine");
  }
}

std::coroutine_handle<> Routine::Enter(std::coroutine_handle<> caller, detail::PromiseBase& outer) const noexcept {
  promise_type& promise = frame.promise();
  // A routine that was kept across a wait may have lost its object before its first step.
  if (!promise.subject.IsAlive()) outer.strand->Stop();
  if (outer.strand->IsOver()) {
    outer.strand->isExecuting = false;
    return std::noop_coroutine();
  }
  promise.strand = outer.strand;
  promise.outer = &outer;
  promise.caller = caller;
  return frame;
}

void Routine::await_resume() const {
  if (frame && frame.promise().error) std::rethrow_exception(frame.promise().error);
}

RoutineHandle Routine::Start(std::vector<RoutineHandle>& owned) && {
  RoutineHandle handle;
  if (!frame) return handle;
  const detail::StrandPtr<detail::Strand> made(new detail::Strand());
  detail::Strand& strand = *made;
  handle.strand = made;
  strand.innermost = &frame.promise();
  strand.innermost->strand = &strand;
  // Emptying `frame` keeps this object's destructor from destroying what the strand now holds.
  strand.root = strand.next = std::exchange(frame, {});
  owned.push_back(handle);
  detail::Scheduler::Enlist(made);
  strand.Resume();
  return handle;
}

}  // namespace Platform
