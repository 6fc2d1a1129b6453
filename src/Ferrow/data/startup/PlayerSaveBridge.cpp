// The smallest form of the save's start-up load, login merge and upload that start-up needs to run on its own
// branch. The player data's own save code replaces this file as a whole.
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/core/Log.h"
#include "Platform/storage/Preferences.h"

namespace {

constexpr std::string_view kUserDataKey = "UserData";

void Store(const UserData& record) { Platform::Preferences::SetString(kUserDataKey, record.ToJson()); }

}  // namespace

void PlayerDataManager::LoadLocalData() {
  const std::string stored = Platform::Preferences::GetString(kUserDataKey);
  if (!stored.empty()) {
    try {
      state->userData = std::make_shared<UserData>(UserData::FromJson(stored));
      return;
    } catch (const std::exception& error) {
      Platform::Log::Warning("The stored save cannot be read ({}); starting a new one", error.what());
      Platform::Preferences::SetString("UserData.unreadable", stored);
    }
  }
  auto fresh = std::make_shared<UserData>();
  fresh->coin = OptionDataManager::DefaultCoin();
  fresh->life = OptionDataManager::DefaultLife();
  state->userData = std::move(fresh);
}

void PlayerDataManager::LoginSuccess(std::optional<UserData> serverUserInfo,
                                     std::optional<ResponsePacket_Login::talentShowState>,
                                     std::optional<ResponsePacket_Login::leagueState>,
                                     std::optional<ResponsePacket_Login::WinningState>, bool isNew) {
  // A server save that the device has not caught up with replaces the device's; otherwise the device's save takes
  // the account's id.
  if (serverUserInfo) {
    state->loginServerUserData = std::make_shared<UserData>(*serverUserInfo);
    if (!isNew && serverUserInfo->sync_version > state->userData->sync_version)
      state->userData = std::make_shared<UserData>(*serverUserInfo);
    else
      state->userData->uid = serverUserInfo->uid;
  }
  state->isLoginSuccess = true;
  Store(*state->userData);
}

void PlayerDataManager::UploadUserData() {
  if (NetworkManager::token().empty()) return;
  UserData& record = *state->userData;
  record.sync_version += 1;
  Store(record);
  NetworkRequest::RequestSave(RawJson{record.ToJson()}, [] {}, [] {});
}

int PlayerDataManager::SyncVersion() { return state->userData ? state->userData->sync_version : -1; }

std::int64_t PlayerDataManager::GetItemCount(ItemType type) {
  for (const auto& row : state->userData->user_item_list)
    if (row->item_id == static_cast<int>(type)) return row->item_value;
  return 0;
}

void PlayerDataManager::SetItemCount(ItemType type, std::int64_t value) {
  for (const auto& row : state->userData->user_item_list)
    if (row->item_id == static_cast<int>(type)) {
      row->item_value = value;
      return;
    }
  state->userData->user_item_list.push_back(std::make_shared<UserItemData_Real>(static_cast<int>(type), value));
}
