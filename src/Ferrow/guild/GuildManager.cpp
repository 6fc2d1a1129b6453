/*
 * Fetches a guild's information from the guild service and spreads the reply to the held fields,
 * the chat, the caller's callbacks and the analytics. A guild opened for viewing is stored apart
 * from the player's own, and a reply showing that the player has no place in the own guild leads
 * to ForgetMyGuild instead. The other methods search or prune the chat entries, a map ordered by
 * key, look up members, or convert the service's rows into the game's records.
 */
#include "Ferrow/guild/GuildManager.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/guild/ChatManager.h"
#include "Ferrow/guild/GuildIdManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"

namespace {

using Tamblin::Guild::TamblinGuild;
using EnumErrorCode = TamblinGuild::EnumErrorCode;

bool IsLobby() { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }

}  // namespace

AppEventGuildFacts GuildAppEventFacts(const Tamblin::Guild::Net::GuildInfoData& data) {
  AppEventGuildFacts facts{.guild_id = data.info.guild_id,
                           .guild_name = data.info.name,
                           .guild_score = data.info.guild_score,
                           .activity = data.info.activity,
                           .type = data.info.type,
                           .minimum_level = data.info.minimum_level,
                           .user_count = data.info.user_count};
  for (const auto& member : data.member_list)
    facts.member_list.push_back(
        {.uid = member.uid, .user_level = member.user_level, .assist_count = member.assist_count, .gid = member.gid});
  return facts;
}

Task<> GuildManager::ReqTeamInfo(int guild_id, std::function<void(const Tamblin::Guild::Net::GuildInfoRes&)> success,
                                 Action actionUI, bool isChatConnect, bool isChatInit, Action onFail, bool isJustShow,
                                 bool isShowLoading, bool isAppEvent, std::string type) {
  // Decided once before the wait, so a shown cover still gets its hide call if the scene changes
  // meanwhile. The lobby is looked up again afterwards because it may be gone by then.
  const bool isCovered = isShowLoading && IsLobby();
  if (isCovered)
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->ShowLoading();
  const auto [reply, code] = co_await TamblinGuild::GuildInfo({.guild_id = guild_id});
  if (isCovered)
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->HideLoading();
  if (!reply || code != EnumErrorCode::SUCCESS || !reply->data) {
    // A missing reply or another error code proves nothing about the guild, so the player keeps
    // it; only NOT_EXIST_GUILD counts as gone.
    const bool isGone = reply && code == EnumErrorCode::NOT_EXIST_GUILD;
    if (isGone && IsLobby())
      if (UIManagerLobby* lobby = UIManagerLobby::Find())
        lobby->ShowSimpleAlert(Localization::Get("Team_Error_Cannot_Join_Level"), 0);
    // The player's own team is gone: keeping it would have every chat connection and membership check refused.
    if (isGone && !isJustShow && guild_id != 0 && guild_id == PlayerDataManager::state->guild_id) ForgetMyGuild();
    if (onFail) onFail();
    // Set on failure as well: the flag tells that a fetch has ended, not that guild data is held.
    isInitGuildInfo = true;
    co_return;
  }
  const Tamblin::Guild::Net::GuildInfoData& data = *reply->data;
  const std::int64_t me = PlayerDataManager::UserID();
  // A reply with guild id 0, or one whose members do not include the player, is no proof of
  // membership even though the call itself succeeded.
  const bool isListed = data.info.guild_id != 0 &&
                        std::ranges::any_of(data.member_list, [me](const auto& member) { return member.uid == me; });
  if (!isJustShow && !isListed) {
    // The service has the last word on membership: a removal whose notice never reached this device, or a guild
    // that is gone, must not leave a guild here that every chat connection would be refused for.
    if (guild_id != 0 && guild_id == PlayerDataManager::state->guild_id) ForgetMyGuild();
    if (onFail) onFail();
    isInitGuildInfo = true;
    co_return;
  }
  if (isJustShow) {
    elseGuildinfo = data.info;
    elseMember_list = data.member_list;
  } else {
    // The member list has to be in place before the chat is told, since FindMemberType reads roles
    // from it.
    myGuildRes = *reply;
    myGuildinfo = data.info;
    member_list = data.member_list;
    GuildIdManager::Instance().Logo = myGuildinfo.logo;
    // The player's role is known now, so join requests that came first can be judged.
    if (ChatManager* chat = ChatManager::Find()) chat->ApplyPendingJoinRequests();
  }
  // Only the list just filled is sorted, and only in the Lobby; elsewhere it keeps the order of
  // the reply.
  if (IsLobby()) {
    if (isJustShow)
      elseMember_list = UIManagerLobby::SortMemberList(elseMember_list);
    else
      member_list = UIManagerLobby::SortMemberList(member_list);
  }
  if (isChatConnect) {
    if (isChatInit)
      ChatManager::Instance().Initialize();
    else
      ChatManager::Instance().ReConnect();
  }
  // Raised before the callbacks, so they already see it as true.
  isInitGuildInfo = true;
  if (success) success(*reply);
  if (actionUI) actionUI();
  if (isAppEvent) AppEventManager::SendAppEventGuild(type, GuildAppEventFacts(data));
}

// Takes the own-guild path without the loading cover. An id of 0 is sent like any other, but a
// refusal then forgets nothing, because ReqTeamInfo first checks for a nonzero id.
Task<> GuildManager::MyTeamInfo(Action action, bool isChatConnect, bool isChatInit, Action onFail, bool,
                                bool isAppEvent, std::string type) {
  return ReqTeamInfo(PlayerDataManager::state->guild_id, {}, std::move(action), isChatConnect, isChatInit,
                     std::move(onFail), false, false, isAppEvent, std::move(type));
}

void GuildManager::ForgetMyGuild() {
  // SetId(0) leaves the joined mark on the device. Once guild_id is 0 too, a late failed reply for
  // the old guild no longer matches it and does not run this again.
  GuildIdManager::Instance().SetId(0);
  PlayerDataManager::state->guild_id = 0;
  PlayerDataManager::state->myGuildRank = 0;
  myGuildinfo = {};
  member_list.clear();
  if (ChatManager* chat = ChatManager::Find()) chat->Disconnect();
  if (IsLobby())
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->LeaveSettingUI();
}

// Until a member list has been fetched everyone comes out as Member, the player included, so roles
// can be judged only after ReqTeamInfo has filled it.
GuildMemberType GuildManager::FindMemberType(std::int64_t uid) const {
  for (const auto& member : member_list)
    if (member.uid == uid) return static_cast<GuildMemberType>(member.user_level);
  return GuildMemberType::Member;
}

bool GuildManager::AbleJoinRequestUser(std::int64_t uid) const {
  for (const auto& [key, entry] : dicGuildChatList)
    if (entry->Type == ChatType::JoinRequest && entry->SenderUID == uid) return true;
  return std::ranges::any_of(member_list, [uid](const auto& member) { return member.uid == uid; });
}

void GuildManager::RemoveJoinReq(std::int64_t uid) {
  for (const auto& [key, entry] : dicGuildChatList)
    if (entry->Type == ChatType::JoinRequest && entry->SenderUID == uid) {
      // The erase invalidates the loop's position, so the method returns at once. The entry with
      // the lowest key goes; further ones of the same user stay.
      dicGuildChatList.erase(key);
      return;
    }
}

void GuildManager::RemoveEnergyReq(std::int64_t uid) {
  for (const auto& [key, entry] : dicGuildChatList)
    if ((entry->Type == ChatType::Energy || entry->Type == ChatType::EnergyRequest) && entry->SenderUID == uid) {
      dicGuildChatList.erase(key);
      return;
    }
}

void GuildManager::RemoveOlderEnergyReq(std::int64_t uid, std::int64_t key) {
  std::erase_if(dicGuildChatList, [&](const auto& entry) {
    const auto& chat = entry.second;
    // The comparison is strict, so the entry at key itself stays: with requests of uid at 100, 200
    // and 300 and a key of 200, only 100 goes, while HasNewerEnergyReq answers true because of
    // 300.
    return entry.first < key && chat->SenderUID == uid &&
           (chat->Type == ChatType::Energy || chat->Type == ChatType::EnergyRequest);
  });
}

bool GuildManager::HasNewerEnergyReq(std::int64_t uid, std::int64_t key) const {
  return std::ranges::any_of(dicGuildChatList, [&](const auto& entry) {
    const auto& chat = entry.second;
    return entry.first > key && chat->SenderUID == uid &&
           (chat->Type == ChatType::Energy || chat->Type == ChatType::EnergyRequest);
  });
}

// Compares the entry's own Key field, not the map's key, hence the scan. The returned pointer
// shares the entry with the chat list, so a change made through it shows there; null means no
// match or an entry of another class.
std::shared_ptr<DataGuildChatEnergy> GuildManager::FindEnergyRequestKey(const SendExtraParam& param) const {
  for (const auto& [key, entry] : dicGuildChatList)
    if ((entry->Type == ChatType::Energy || entry->Type == ChatType::EnergyRequest) &&
        entry->Key == param.requestMessageKey)
      return std::dynamic_pointer_cast<DataGuildChatEnergy>(entry);
  return nullptr;
}

// Matches by name, which need not be unique: of several requests under one name, the one with the
// lowest map key wins.
std::shared_ptr<DataGuildChatEnergy> GuildManager::FindEnergyRequestUser(const SendExtraParam& param) const {
  for (const auto& [key, entry] : dicGuildChatList)
    if ((entry->Type == ChatType::Energy || entry->Type == ChatType::EnergyRequest) &&
        entry->Sender == param.requesterName)
      return std::dynamic_pointer_cast<DataGuildChatEnergy>(entry);
  return nullptr;
}

// Searches guildInfoData, a different list from the member_list that FindMemberType uses, so the
// two can disagree about who is a member. An unknown uid gives 0.
int GuildManager::FindMemberPic(std::int64_t uid) const {
  for (const DataGuildMember& member : guildInfoData.listGuildMember)
    if (member.UID == uid) return member.ProfileImage;
  return 0;
}

std::string GuildManager::GetGuildToastMessageKey(int code) {
  switch (code) {
    case 9001: return "GuildErrorMessage_NoneUser";
    case 9002: return "GuildJoinErrorLost";
    case 9003: return "GuildErrorMessage_NotGuildUser";
    case 9004: return "GuildErrorMessage_NoPermission";
    case 9005: return "GuildErrorMessage_MaxUser";
    case 9006: return "GuildErrorMessage_MaxEnergy";
    case 9007: return "GuildErrorMessage_EnergyCoolTime";
    case 9008: return "GuildErrorMessage_NotExitMessage";
    case 9009: return "GuildErrorMessage_MaxReceiveCount";
    case 9010: return "GuildErrorMessage_AlreadySendHelp";
    case 9011: return "GuildErrorMessage_NotExitMessageType";
    case 9012: return "GuildErrorMessage_AlreadyRequestMessage";
    case 9013: return "GuildErrorMessage_BanGuildUser";
    case 9014: return "GuildErrorMessage_AlreadyJoinedGuildUser";
    default: return "error";
  }
}

std::vector<DataGuild> GuildNetworkRequest::ConvertData(const std::vector<Tamblin::Guild::Net::GuildListData>& rows) {
  return {rows.begin(), rows.end()};
}

DataGuildInfo GuildNetworkRequest::ConvertData(const Tamblin::Guild::Net::GuildInfoData& data) {
  return DataGuildInfo(data);
}

std::vector<DataGuildMember> GuildNetworkRequest::ConvertData(
    const std::vector<Tamblin::Guild::Net::GuildInfoMemberListData>* rows) {
  // Null rows give an empty list, so a caller need not check first.
  return rows ? std::vector<DataGuildMember>(rows->begin(), rows->end()) : std::vector<DataGuildMember>();
}
