#include "Ferrow/data/net/ReqBase.h"

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Platform/core/Clock.h"
#include "Platform/device/DeviceInfo.h"

ReqBase::ReqBase()
    : device_id(DeviceIdHolderWrapper::DeviceId()),
      user_version(Platform::DeviceInfo::Current().appVersion),
      // PENDING(data): the player's user id from PlayerDataManager::UserID once the save record is on a branch here.
      uid(0),
      timestamp(static_cast<int>(Platform::Clock::UtcNow().ToUnixSeconds())) {}
