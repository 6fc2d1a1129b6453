#include "Ferrow/common/device/DeviceIdHolderWrapper.h"

#include "Platform/device/DeviceInfo.h"

const std::string& DeviceIdHolderWrapper::DeviceId() {
  // Read again only if the platform gave an empty one.
  if (deviceId->empty()) *deviceId = DeviceInfo::Current().id;
  return *deviceId;
}
