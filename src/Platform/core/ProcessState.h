#pragma once

#include <functional>

namespace Platform {

/// Runs `reset` when the application shuts down. Resets run in reverse order of registration.
void AtShutdown(std::function<void()> reset);

/// State that lives as long as the application: the fields of a static facade, a cache, a static flag.
///
/// The value is made on first use and dropped by `FrameLoop::Shutdown`, so a test can stop the application and start
/// it again in one process. Every mutable static of the project is one of these.
///
///     static inline ProcessState<bool> isLoadingScene;   // *isLoadingScene = true;
///     ProcessState<Stores> stores;                       // stores->Flush();
template <class T>
class ProcessState {
public:
  constexpr ProcessState() = default;
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

  T& operator*() {
    if (!value) [[unlikely]]
      Create();
    return *value;
  }
  T* operator->() { return &**this; }

  /// The value if something has used it, without making it.
  T* Peek() const { return value; }

private:
  void Create() {
    value = new T();
    AtShutdown([this] {
      // The value stays reachable while it is torn down: what it owns may still call into its facade.
      delete value;
      value = nullptr;
    });
  }

  T* value = nullptr;
};

namespace detail {
void ResetProcessState();
}

}  // namespace Platform
