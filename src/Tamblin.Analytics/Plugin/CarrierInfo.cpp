#include "Tamblin.Analytics/Plugin/CarrierInfo.h"

#include <optional>

#include "Platform/core/ProcessState.h"

namespace Tamblin::Analytics::Plugin {

namespace {
Platform::ProcessState<std::optional<int>> networkOperator;
}

int CarrierInfo::GetNetworkOperator() {
  // The machines the game runs on here have no telephony service, which reads as no carrier.
  if (!networkOperator->has_value()) *networkOperator = 0;
  return **networkOperator;
}

}  // namespace Tamblin::Analytics::Plugin
