#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/guild/data/GuildChatData.h"
#include "Ferrow/guild/data/GuildRecords.h"
#include "Larchway.Module.Template/core/MonoSingleton.h"
#include "Platform/core/Event.h"
#include "Platform/core/Task.h"
#include "Tamblin.Guild/TamblinGuild.h"

using Community::Guild::Data::ChatType;
using Community::Guild::Data::DataGuild;
using Community::Guild::Data::DataGuildChatEnergy;
using Community::Guild::Data::DataGuildInfo;
using Community::Guild::Data::DataGuildMember;
using Community::Guild::Data::GuildMemberType;
using Community::Guild::Data::IDataGuildChat;
using Community::Guild::Data::SendExtraParam;

/// The game's one holder of guild state: the player's guild as last fetched, a guild opened for viewing, the guild
/// chat's entries, the lives that mates sent the player and the requests the player has helped. Screens read its
/// fields; its one operation fetches a guild's information and spreads it.
class GuildManager : public MonoSingleton<GuildManager> {
public:
  using ChatList = std::map<std::int64_t, std::shared_ptr<IDataGuildChat>>;

  /// Fetches one guild. With `isJustShow` it fills the viewed guild, else the player's own and, when asked, starts
  /// the chat. Continues on the main thread; a failed fetch changes nothing and calls only `onFail`. A reply for the
  /// player's own guild that does not list the player (removed, or the guild is gone) leaves the player without a
  /// guild, and also calls only `onFail`.
  Task<> ReqTeamInfo(int guild_id, std::function<void(const Tamblin::Guild::Net::GuildInfoRes&)> success = {},
                     Action actionUI = {}, bool isChatConnect = false, bool isChatInit = false, Action onFail = {},
                     bool isJustShow = false, bool isShowLoading = false, bool isAppEvent = false,
                     std::string type = "");
  /// `ReqTeamInfo` for the player's own guild.
  Task<> MyTeamInfo(Action action = {}, bool isChatConnect = false, bool isChatInit = false, Action onFail = {},
                    bool isJustShow = false, bool isAppEvent = false, std::string type = "");

  /// What this device knows of the player's guild goes: no guild id, no info row or members, no chat. In the Lobby
  /// the team page shows the player without a team.
  void ForgetMyGuild();

  /// Member (1) for anyone not in the member list.
  GuildMemberType FindMemberType(std::int64_t uid) const;
  /// Whether the sender already has a join request entry or is already a member.
  bool AbleJoinRequestUser(std::int64_t uid) const;
  void RemoveJoinReq(std::int64_t uid);
  void RemoveEnergyReq(std::int64_t uid);
  /// The life requests of `uid` older than `key`, removed. A newer one stays.
  void RemoveOlderEnergyReq(std::int64_t uid, std::int64_t key);
  bool HasNewerEnergyReq(std::int64_t uid, std::int64_t key) const;
  std::shared_ptr<DataGuildChatEnergy> FindEnergyRequestKey(const SendExtraParam& param) const;
  std::shared_ptr<DataGuildChatEnergy> FindEnergyRequestUser(const SendExtraParam& param) const;
  int FindMemberPic(std::int64_t uid) const;
  void CheckJoinRequestCnt() {}
  static std::string GetGuildToastMessageKey(int code);

  const ChatList& DicGuildChatList() const { return dicGuildChatList; }
  const std::vector<DataGuildMember>& GuildMemberList() const { return guildInfoData.listGuildMember; }

  std::vector<DataGuild> guildList;
  DataGuildInfo guildInfoData;
  ChatList dicGuildChatList;
  std::optional<Tamblin::Guild::Net::GuildInfoRes> myGuildRes;
  std::vector<Tamblin::Guild::Net::GuildInfoMemberListData> member_list;
  Tamblin::Guild::Net::GuildInfoInfoData myGuildinfo;
  Tamblin::Guild::Net::GuildInfoInfoData elseGuildinfo;
  std::vector<Tamblin::Guild::Net::GuildInfoMemberListData> elseMember_list;
  /// Lives that mates sent the player, not yet claimed.
  std::vector<GetHelpList> heartList;
  /// Requests the player has helped and VIP gifts the player has claimed, by key.
  std::vector<GetHelpSendList> heartHelpList;
  bool isInitGuildInfo = false;
};

struct AppEventGuildFacts;
/// A team's record as the analytics' team events carry it.
AppEventGuildFacts GuildAppEventFacts(const Tamblin::Guild::Net::GuildInfoData& data);

/// Turns the guild service's rows into the game's records.
class GuildNetworkRequest {
public:
  static std::vector<DataGuild> ConvertData(const std::vector<Tamblin::Guild::Net::GuildListData>& rows);
  static DataGuildInfo ConvertData(const Tamblin::Guild::Net::GuildInfoData& data);
  static std::vector<DataGuildMember> ConvertData(
      const std::vector<Tamblin::Guild::Net::GuildInfoMemberListData>* rows);
};
