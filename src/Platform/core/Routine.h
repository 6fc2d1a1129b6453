#pragma once

#include "Platform/core/Wait.h"

namespace Platform {

/// A started routine. `co_await` it to wait until it has finished or been stopped. An empty one is not running.
class RoutineHandle {
public:
  RoutineHandle() = default;

  bool IsRunning() const { return strand && !strand->IsOver(); }
  /// A routine may stop itself: it runs on to its next wait and is freed there.
  void Stop() const {
    if (strand) strand->Stop();
  }
  Wait operator co_await() const { return {.kind = Wait::Kind::Join, .joined = strand}; }

private:
  friend class Routine;
  /// Which lists the steps of a strand with no frame of its own (see `Component::ListRoutine`).
  friend class Component;
  detail::StrandPtr<detail::BareStrand> strand;
};

/// Work that spans frames, written as a coroutine that awaits `NextFrame()`, `Seconds(...)` and the like.
///
/// Calling the function does nothing yet. Hand the result to `Component::StartRoutine`, which runs it to its first wait
/// and stops it when the component's node is deactivated, or `co_await` it inside another routine or task, which runs
/// it as part of that one. Take arguments by value, and never make a capturing lambda a coroutine: both would dangle
/// after the first wait. `this` is safe (see `detail::PromiseBase`).
class [[nodiscard]] Routine {
public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type : detail::PromiseBase {
    struct Return : std::suspend_always {
      std::coroutine_handle<> await_suspend(Frame finished) const noexcept;
    };

    using PromiseBase::PromiseBase;
    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Return final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    std::coroutine_handle<> caller;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, {})) {}
  ~Routine() {
    if (frame) frame.destroy();
  }

  bool await_ready() const noexcept { return !frame; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) const noexcept {
    return Enter(caller, caller.promise());
  }
  void await_resume() const;

private:
  friend class Component;

  explicit Routine(Frame frame) : frame(frame) {}
  std::coroutine_handle<> Enter(std::coroutine_handle<> caller, detail::PromiseBase& outer) const noexcept;
  /// Lists the routine among `owned` before its first step, so that the step can already stop it.
  RoutineHandle Start(std::vector<RoutineHandle>& owned) &&;

  Frame frame;
};

}  // namespace Platform
