#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/ProcessState.h"

/// The one device identifier of the game: in every request to the game server, the analytics events, the attribution
/// reports and the support mail. It is read from the platform once.
class DeviceIdHolderWrapper {
public:
  DeviceIdHolderWrapper() = delete;

  static const std::string& DeviceId();

private:
  static inline ProcessState<std::string> deviceId;
};
