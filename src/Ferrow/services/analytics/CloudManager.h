#pragma once

#include <atomic>
#include <memory>

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"

/// Whether the cloud analytics platform may be used. Its readiness check answers on a worker thread, which is the one
/// place outside the main thread that writes to the flag; the flag only ever turns from false to true.
class CloudManager {
public:
  CloudManager() = delete;

  /// Starts the readiness check. Called once at start-up, before the frame rate and the ads are set up.
  static void InitCloud();
  static bool isReady();

private:
  using Flag = std::shared_ptr<std::atomic<bool>>;
  static inline ProcessState<Flag> ready;
  static Flag& ReadyFlag();
};
