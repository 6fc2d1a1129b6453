#include "Ferrow/services/analytics/CloudManager.h"

#include "Platform/services/CloudAnalytics.h"

CloudManager::Flag& CloudManager::ReadyFlag() {
  if (!*ready) *ready = std::make_shared<std::atomic<bool>>(false);
  return *ready;
}

bool CloudManager::isReady() { return ReadyFlag()->load(std::memory_order_acquire); }

void CloudManager::InitCloud() {
  // The answer comes on a worker thread: it touches only the flag it holds, which outlives a restart of the process
  // state. Any answer but "available" leaves the platform unused for the rest of the process.
  Platform::CloudAnalytics::Service().CheckDependencies([flag = ReadyFlag()](Platform::CloudDependencyStatus status) {
    if (status == Platform::CloudDependencyStatus::Available) flag->store(true, std::memory_order_release);
  });
}
