#pragma once

#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapType.h"
#include "Pebblegrid_MapTool/net/Packets.h"
#include "Platform/core/Event.h"

/// What the editor asks of the tool server. One of the two callbacks runs, in a later frame, unless the scene has gone
/// by then; either may be empty. A server that cannot be reached is also logged as an error.
namespace Pebblegrid::MapDataManager {

void GetAllMap(OnReply<std::vector<GameJsonData>> onSuccess, Action onFail, MapType mapType);
void SaveMap(const GameJsonData& gameData, OnReply<PacketID> onSuccess, Action onFail);
void GetDynamicDefault(OnReply<DynamicBalanceDefault> onSuccess, Action onFail);
void SaveDynamicDefault(const DynamicBalanceDefault& data, OnReply<PacketID> onSuccess, Action onFail);

}  // namespace Pebblegrid::MapDataManager
