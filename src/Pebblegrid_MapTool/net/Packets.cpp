/*
 * Fills in the fields that requests share; `DeviceId` must be set first.
 */
#include "Pebblegrid_MapTool/net/Packets.h"

#include "Pebblegrid_MapTool/net/NetworkManager.h"

namespace Pebblegrid {

ReqBase::ReqBase() : platform(GetStoreMarket()), device_id(*NetworkManager::DeviceId) {}

}  // namespace Pebblegrid
