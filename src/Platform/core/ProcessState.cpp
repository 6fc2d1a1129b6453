#include "Platform/core/ProcessState.h"

#include <vector>

#include "Platform/core/Log.h"

namespace Platform {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void AtShutdown(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void detail::ResetProcessState() {
  // A reset may bring other state back to life, which then registers again.
  while (!Resets().empty()) {
    const std::function<void()> reset = std::move(Resets().back());
    Resets().pop_back();
    Contain("shutdown", reset);
  }
}

}  // namespace Platform
