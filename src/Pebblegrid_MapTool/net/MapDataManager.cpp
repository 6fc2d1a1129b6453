/*
 * Turns the editor's load and save requests into posts to the tool server. The functions pick an
 * operation and a body, and Call adds the prefix and passes both callbacks on to NetworkManager.
 */
#include "Pebblegrid_MapTool/net/MapDataManager.h"

#include "Pebblegrid_MapTool/net/GameSettings.h"
#include "Pebblegrid_MapTool/net/NetworkManager.h"

namespace Pebblegrid {
namespace {

template <class T>
void Call(std::string_view operation, const auto& body, OnReply<T> onSuccess, Action onFail) {
  // The prefix is read anew for each call and escaped, so a prefix "a&b" gives
  // "tool/loadData?prefix=a%26b" and cannot start a second parameter.
  const std::string endPoint =
      fmt::format("tool/{}?prefix={}", operation, Http::Escape(GameSettings::Instance().Prefix()));
  NetworkManager::Instance().Request<T>(endPoint, body, std::move(onSuccess), std::move(onFail));
}

}  // namespace

void MapDataManager::GetAllMap(OnReply<std::vector<GameJsonData>> onSuccess, Action onFail, MapType mapType) {
  ReqAllMapLoad request;
  // The map type travels as its number, so renumbering MapType changes what the server is asked
  // for.
  request.map_type = static_cast<int>(mapType);
  Call("loadData", request, std::move(onSuccess), std::move(onFail));
}

void MapDataManager::SaveMap(const GameJsonData& gameData, OnReply<PacketID> onSuccess, Action onFail) {
  Call("saveData", gameData, std::move(onSuccess), std::move(onFail));
}

void MapDataManager::GetDynamicDefault(OnReply<DynamicBalanceDefault> onSuccess, Action onFail) {
  Call("loadDynamicDefault", ReqBase(), std::move(onSuccess), std::move(onFail));
}

void MapDataManager::SaveDynamicDefault(const DynamicBalanceDefault& data, OnReply<PacketID> onSuccess, Action onFail) {
  Call("saveDynamicDefault", data, std::move(onSuccess), std::move(onFail));
}

}  // namespace Pebblegrid
