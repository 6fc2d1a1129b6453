#include "Platform/services/CloudAnalytics.h"

#include "Platform/core/ProcessState.h"
#include "Platform/core/Worker.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<CloudAnalyticsService>> service;

}  // namespace

void SimulatedCloudAnalytics::CheckDependencies(std::function<void(CloudDependencyStatus)> continuation) {
  pending = std::move(continuation);
  if (!holdAnswer) Answer();
}

void SimulatedCloudAnalytics::Answer() {
  if (!pending) return;
  // The real platform answers from a thread of its own; the worker is ours.
  Worker::Post([continuation = std::exchange(pending, {}), answer = status] { continuation(answer); },
               [](std::exception_ptr) {});
}

CloudAnalyticsService& CloudAnalytics::Service() {
  if (!*service) *service = std::make_unique<SimulatedCloudAnalytics>();
  return **service;
}

void CloudAnalytics::Install(std::unique_ptr<CloudAnalyticsService> installed) { *service = std::move(installed); }

SimulatedCloudAnalytics& CloudAnalytics::Simulate() {
  Install(std::make_unique<SimulatedCloudAnalytics>());
  return static_cast<SimulatedCloudAnalytics&>(**service);
}

}  // namespace Platform
