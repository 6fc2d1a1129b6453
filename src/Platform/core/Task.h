#pragma once

#include <optional>
#include <stdexcept>
#include <variant>

#include "Platform/core/Wait.h"

namespace Platform {

/// Thrown into whoever awaits a task that was cancelled. It ends them too, without an error in the log.
struct TaskCancelled : std::runtime_error {
  TaskCancelled() : std::runtime_error("the task was cancelled") {}
};

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase : Strand {
  /// Logs an error that nobody took.
  ~TaskStateBase() override;
  void Fail(std::exception_ptr thrown);
  void RethrowFailure();

  std::exception_ptr error;
  bool isErrorTaken = false;
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
};

struct TaskPromiseBase : PromiseBase {
  using PromiseBase::PromiseBase;
  void Begin(StrandPtr<Strand> state, std::coroutine_handle<> frame);
  std::suspend_never initial_suspend() const noexcept { return {}; }
  std::suspend_always final_suspend() const noexcept;
  void unhandled_exception() const noexcept { static_cast<TaskStateBase*>(strand)->Fail(std::current_exception()); }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
  using TaskPromiseBase::TaskPromiseBase;
  void return_value(T value) const { static_cast<TaskState<T>*>(strand)->result.emplace(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  using TaskPromiseBase::TaskPromiseBase;
  void return_void() const noexcept {}
};

}  // namespace detail

/// Work that spans frames and ends with a result or an error. It awaits the same things as a `Routine`, but starts in
/// the call itself, outlives deactivation, and runs on when the `Task` is dropped. A method of an `Object` is cancelled
/// when that is destroyed. `co_await` gives the result or throws the error; an error that nobody takes is logged.
template <class T>
class Task {
public:
  struct promise_type : detail::TaskPromise<T> {
    using detail::TaskPromise<T>::TaskPromise;
    Task get_return_object() {
      detail::StrandPtr<detail::TaskState<T>> state(new detail::TaskState<T>());
      this->Begin(state, std::coroutine_handle<promise_type>::from_promise(*this));
      return Task(std::move(state));
    }
  };

  /// No task: it is done, and reads as cancelled.
  Task() = default;

  bool IsDone() const { return !state || state->IsOver(); }
  void Cancel() const {
    if (state) state->Stop();
  }
  /// The result of a task that is done; throws its error if it failed.
  T Result() const {
    if (!state) throw TaskCancelled();
    state->RethrowFailure();
    if constexpr (!std::is_void_v<T>) return *state->result;
  }

  auto operator co_await() const {
    struct Awaiter : Wait {
      Task task;
      T await_resume() const { return task.Result(); }
    };
    return Awaiter{{.kind = Wait::Kind::Join, .joined = state}, *this};
  }

private:
  template <class>
  friend class TaskSource;
  explicit Task(detail::StrandPtr<detail::TaskState<T>> state) : state(std::move(state)) {}

  detail::StrandPtr<detail::TaskState<T>> state;
};

/// A task that a callback completes. Copies share it, the first completion counts, and its waiters go on inside it.
template <class T = void>
class TaskSource {
public:
  Task<T> GetTask() const { return Task<T>(state); }

  template <class... Value>
  void Complete(Value&&... value) const {
    if (state->IsOver()) return;
    state->result.emplace(std::forward<Value>(value)...);
    Finish();
  }
  void Fail(std::exception_ptr error) const {
    if (state->IsOver()) return;
    state->Fail(std::move(error));
    Finish();
  }

private:
  void Finish() const {
    const auto kept = state;
    kept->Finish();
    kept->WakeJoiners();
  }

  detail::StrandPtr<detail::TaskState<T>> state{new detail::TaskState<T>()};
};

}  // namespace Platform
