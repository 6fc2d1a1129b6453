/*
 * Stamps a request record with the device, version, user and time at its construction.
 */
#include "Ferrow/data/net/ReqBase.h"

#include "Ferrow/common/device/DeviceIdHolderWrapper.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Clock.h"
#include "Platform/device/DeviceInfo.h"

// `platform` and `auth_platform` are not listed, so they keep their in-class defaults.
ReqBase::ReqBase()
    : device_id(DeviceIdHolderWrapper::DeviceId()),
      user_version(Platform::DeviceInfo::Current().appVersion),
      uid(PlayerDataManager::UserID()),
      timestamp(static_cast<int>(Platform::Clock::UtcNow().ToUnixSeconds())) {}
