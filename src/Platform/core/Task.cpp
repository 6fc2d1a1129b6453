/*
 * Carries a task's outcome from its coroutine to whoever asks for the result. `Begin` ties the
 * frame to its strand, `Fail` stores what the body threw, and `RethrowFailure` hands it on and
 * marks it as taken.
 */
#include "Platform/core/Task.h"

#include "Platform/core/Log.h"

namespace Platform::detail {

TaskStateBase::~TaskStateBase() {
  if (error && !isErrorTaken) Contain("task", [this] { std::rethrow_exception(error); });
}

void TaskStateBase::Fail(std::exception_ptr thrown) {
  error = std::move(thrown);
  try {
    std::rethrow_exception(error);
  } catch (const TaskCancelled&) {
    // Counts as taken, so the destructor does not log a cancellation.
    isErrorTaken = true;
  } catch (...) {
    // Kept for whoever awaits the task.
  }
}

void TaskStateBase::RethrowFailure() {
  if (status == Status::Going) throw std::logic_error("asked a running task for its result");
  if (error) {
    isErrorTaken = true;
    std::rethrow_exception(error);
  }
  if (status == Status::Stopped) throw TaskCancelled();
}

void TaskPromiseBase::Begin(StrandPtr<Strand> state, std::coroutine_handle<> frame) {
  strand = state.get();
  strand->root = frame;
  strand->innermost = this;
  // The body runs on without an initial suspend, so this must hold already.
  strand->isExecuting = true;
  Scheduler::Enlist(std::move(state));
}

std::suspend_always TaskPromiseBase::final_suspend() const noexcept {
  strand->Finish();
  strand->isExecuting = false;
  return {};
}

}  // namespace Platform::detail
