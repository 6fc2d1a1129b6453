// The save record's storage: the load at start-up with the starting goods of a new player, the merge with the
// server's copy at login, the write to the device's store and the upload of what changed since the server last
// acknowledged the record.

#include <algorithm>
#include <map>
#include <utility>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/player/RecordDelta.h"
#include "Ferrow/data/player/SessionManager.h"
#include "Ferrow/data/player/TickTimeManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/storage/Preferences.h"
#include "Tamblin.Auth/TmblAuth.h"

namespace {

using Tamblin::Auth::EnumServer;
using Tamblin::Auth::TmblAuth;

constexpr std::string_view kUserDataKey = "UserData";
constexpr std::string_view kAuthPlatformKey = "authPlatform";
/// The stage of a record that belongs to the staging server.
constexpr std::string_view kStagingStage = "stg";
/// The analytics place of the starting goods.
constexpr std::string_view kDefaultPlace = "Default";
/// The place the abandoned level's life is reported at.
constexpr std::string_view kQuitPlace = "Quit";

UserData& Live() { return PlayerDataManager::LiveRecord(); }

/// A staging record must never reach the live server or the live build's store.
bool IsStagingRecordOnLiveBuild(const UserData& record) {
  return record.stage == kStagingStage && !GameConfig::IsStagingBuild();
}

void GrantEach(std::initializer_list<ItemType> items, int count) {
  if (count <= 0) return;
  for (const ItemType item : items)
    PlayerDataManager::GainItem(item, count, EarnedBy::Default, std::string(kDefaultPlace), std::string(kDefaultPlace));
}

/// Going to the background: the stamp that an abandoned level's lost life counts from, then the save.
void SaveOnPause() {
  if (!PlayerDataManager::state->userData) return;
  Live().game_pause_timestamp = PlayerDataManager::Now();
  PlayerDataManager::SaveUserData(true);
}

void SaveOnQuit() {
  if (PlayerDataManager::state->userData) PlayerDataManager::SaveUserData(true);
}

/// The server took an upload. What it holds now is the record as it was sent, whatever changed since; an
/// acknowledgement that arrives after a newer one is left out.
void OnSaveAcknowledged(const std::shared_ptr<UserData>& sent) {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  if (!player.userData) return;
  // A login to another account while the upload travelled made that account's copy the base; this one is not it.
  if (sent->uid != player.userData->uid) {
    Platform::Log::Info("An upload of account {} was acknowledged after the login to account {}; it is left out",
                        sent->uid, player.userData->uid);
    return;
  }
  if (player.lastServerData && player.lastServerData->sync_version >= sent->sync_version) {
    Platform::Log::Info("An upload of save version {} was acknowledged after version {}; the newer one stands",
                        sent->sync_version, player.lastServerData->sync_version);
    return;
  }
  player.lastServerData = sent;
}

/// Gives a device that has no progress of a calendar (a new install) the server's row of it, the one furthest on.
/// The device's own progress is never moved: it is the record, and the server only hears of each claim, so a claim
/// whose report was lost, or a spring calendar past its last day, would otherwise be paid again.
void ApplyAttendance(const UserData& record) {
  std::map<int, const UserAttendanceData*> furthest;
  std::vector<int> order;
  for (const auto& row : record.attendance_info) {
    const auto [found, isNew] = furthest.try_emplace(row->attendance_id, row.get());
    if (isNew)
      order.push_back(row->attendance_id);
    else if (row->day > found->second->day)
      found->second = row.get();
  }
  const SpecDataManager* spec = SpecDataManager::Find();
  if (!spec) return;
  for (const int id : order) {
    if (LocalUserDataManager::HasAttendanceData(id)) continue;
    const UserAttendanceData& row = *furthest.at(id);
    const std::optional<SpecAttendanceReward> calendar = spec->GetAttendanceData(id);
    // A calendar with no days or no rewards has nothing to count; the design data never ships one.
    if (!calendar || calendar->day_count <= 0 || calendar->reward_extra.empty()) continue;
    int dayCount = row.day + 1;
    if (dayCount > calendar->day_count) dayCount = row.day % calendar->day_count + 1;
    const int totalDayCount = row.day % static_cast<int>(calendar->reward_extra.size()) + 1;
    LocalUserDataManager::SetAttendanceData(id, dayCount, totalDayCount,
                                            Modules::GameUtils::ConvertToDateTime(row.received_timestamp));
  }
}

}  // namespace

UserData& PlayerDataManager::LiveRecord() {
  const std::shared_ptr<UserData>& record = state->userData;
  if (!record) throw std::logic_error("the player's save record is asked for before it was loaded");
  return *record;
}

void PlayerDataManager::LoadLocalData() {
  state->userData = std::make_shared<UserData>(GetLocalUserData());
  SetDefaultValue();
  TmblAuth::SetServer(EnumServer::PRODUCTION);
  TmblAuth::SetUID(Live().uid);
  if (Live().need_life_reduce_on_start) {
    // The level that was running when the program died costs its life, counted from when it went to the background.
    ConsumeLife(1, ConsumeBy::LevelPlay, Live().game_pause_timestamp, std::string(kQuitPlace), "");
    ClearNeedLifeReduceOnStart();
    state->isAbandonedLevelUnsaved = true;
  }
  // Added once, however often the load runs.
  TickTimeManager::RemoveEvent(&PlayerDataManager::LifeTimeTick);
  TickTimeManager::AddEvent(&PlayerDataManager::LifeTimeTick);
  SessionManager& session = SessionManager::Instance();
  session.RemovePauseEvent(&SaveOnPause);
  session.AddPauseEvent(&SaveOnPause);
  session.RemoveQuitEvent(&SaveOnQuit);
  session.AddQuitEvent(&SaveOnQuit);
}

UserData PlayerDataManager::GetLocalUserData() {
  const std::string stored = Platform::Preferences::GetString(kUserDataKey);
  if (stored.empty()) return {};
  try {
    return UserData::FromJson(stored, std::string(kUserDataKey));
  } catch (const Platform::FormatError& error) {
    // Kept beside the fresh record, which would otherwise overwrite it with the first save.
    Platform::Preferences::SetString(kUnreadableUserDataKey, stored);
    Platform::Preferences::Flush();
    Platform::Log::Warning("The saved progress could not be read and was set aside as \"{}\"; a new one begins: {}",
                           kUnreadableUserDataKey, error.what());
    return {};
  }
}

void PlayerDataManager::SetDefaultValue() {
  const UserData& record = Live();
  if (record.gid != 1 || record.try_count != 0 || record.coin != 0) return;
  AppEventManager::StartTransaction();
  const std::string place(kDefaultPlace);
  GainCoin(OptionDataManager::DefaultCoin(), EarnedBy::Default, place, place);
  GainLife(OptionDataManager::DefaultLife(), false, EarnedBy::Default, place, place);
  GrantEach({ItemType::BoosterHammer, ItemType::BoosterHBomb, ItemType::BoosterVBomb, ItemType::BoosterShuffle},
            OptionDataManager::DefaultInGamebooster());
  GrantEach({ItemType::PreBoosterRainbow, ItemType::PreBoosterHBomb, ItemType::PreBoosterSimpleBomb},
            OptionDataManager::DefaultPrebooster());
  AppEventManager::EndTransaction();
}

void PlayerDataManager::ClearStageLocalData() {
  if (!IsStagingRecordOnLiveBuild(Live())) return;
  state->userData = std::make_shared<UserData>();
  SetDefaultValue();
}

void PlayerDataManager::LoginSuccess(std::optional<UserData> serverUserInfo,
                                     std::optional<ResponsePacket_Login::talentShowState> talentInfo,
                                     std::optional<ResponsePacket_Login::leagueState> leagueInfo,
                                     std::optional<ResponsePacket_Login::WinningState> winningInfo, bool isNew) {
  ClearStageLocalData();
  std::shared_ptr<UserData> server =
      serverUserInfo ? std::make_shared<UserData>(std::move(*serverUserInfo)) : std::shared_ptr<UserData>();

  if (server) {
    UserData& local = Live();
    if (isNew) {
      // A new account keeps the progress made on this device.
      local.uid = server->uid;
      local.stage = server->stage;
    } else if (local.uid == server->uid) {
      if (local.sync_version < server->sync_version)
        state->userData = std::make_shared<UserData>(*server);
      else if (!local.stage || local.stage->empty())
        local.stage = server->stage;
    } else {
      // An account that already exists, played elsewhere.
      state->userData = std::make_shared<UserData>(*server);
    }
  }
  state->loginServerUserData = server;

  if (server && Live().user_collect_list.empty() && !server->user_collect_list.empty())
    Live().user_collect_list.push_back(RecordDelta::DeepCopy(server->user_collect_list.front()));

  SetLoginRankingStates(talentInfo, leagueInfo, winningInfo);

  // Taken before the starting goods, so that a new account's goods go up with its first upload.
  state->lastServerData = std::make_shared<UserData>(CloneUserData(server.get()));
  SetDefaultValue();

  if (server) {
    UserData& live = Live();
    live.uid = server->uid;
    live.nickname = server->nickname;
    TmblAuth::SetServer(EnumServer::PRODUCTION);
    // The login's token proves the user id to the authentication service.
    TmblAuth::SetLoginToken(live.uid, NetworkManager::token());
    TmblAuth::SetUID(live.uid);
    live.attendance_info = RecordDelta::DeepCopy(server->attendance_info);
  }
  ApplyAttendance(Live());
  state->isLoginSuccess = true;
  // Written as soon as saves are, or a kill before the next save would take that life a second time.
  if (std::exchange(state->isAbandonedLevelUnsaved, false)) SaveUserData(false);
}

UserData PlayerDataManager::CloneUserData(const UserData* data) { return data ? UserData(*data) : UserData(); }

std::optional<std::string> PlayerDataManager::GetChangedUserdata() {
  const UserData& live = Live();
  const UserData none;
  RecordDelta::Changes delta = RecordDelta::Delta(state->lastServerData ? *state->lastServerData : none, live);
  if (!delta.isChanged) return std::nullopt;
  // The version the record holds once this upload is made.
  delta.json["sync_version"].SetInteger(live.sync_version + 1);
  return delta.json.Dump();
}

void PlayerDataManager::UploadUserData() {
  if (!state->userData || Live().uid == 0) return;
  std::optional<std::string> delta = GetChangedUserdata();
  if (!delta) return;
  Live().sync_version += 1;
  // What the server will hold once it takes this delta; changes made while it travels go with the next upload.
  auto sent = std::make_shared<UserData>(Live());
  NetworkRequest::RequestSave(RawJson{std::move(*delta)}, [sent] { OnSaveAcknowledged(sent); }, {});
}

void PlayerDataManager::SaveUserData(bool uploadServer) {
  UserData& record = Live();
  record.sync_version += 1;
  if (state->isAccounrDelete || !state->isLoginSuccess) return;
  if (IsStagingRecordOnLiveBuild(record)) return;
  if (uploadServer) UploadUserData();
  Platform::Preferences::SetString(kUserDataKey, record.ToJson());
  Platform::Preferences::Flush();
  AppEventDataManager::SaveData();
}

int PlayerDataManager::SyncVersion() { return Live().sync_version; }

void PlayerDataManager::SetSocialPlatform(std::string authPlatform) {
  Platform::Preferences::SetString(kAuthPlatformKey, authPlatform);
  state->AuthPlatform = std::move(authPlatform);
}
