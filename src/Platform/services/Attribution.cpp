#include "Platform/services/Attribution.h"

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<AttributionService>> service;

}  // namespace

AttributionService& Attribution::Service() {
  if (!*service) *service = std::make_unique<SimulatedAttribution>();
  return **service;
}

void Attribution::Install(std::unique_ptr<AttributionService> installed) { *service = std::move(installed); }

SimulatedAttribution& Attribution::Simulate() {
  Install(std::make_unique<SimulatedAttribution>());
  return static_cast<SimulatedAttribution&>(**service);
}

}  // namespace Platform
