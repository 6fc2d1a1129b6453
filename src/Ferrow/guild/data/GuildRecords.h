#pragma once

#include <string>
#include <vector>

#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/guild/data/GuildChatTypes.h"
#include "Tamblin.Guild/Net/GuildPackets.h"

namespace Community::Guild::Data {

/// The most members a team holds: every team screen counts out of it, the joins check against it, and the server holds
/// the same.
constexpr int kGuildCapacity = 50;

class IDataGuild {
public:
  virtual ~IDataGuild() = default;
};

/// One guild as a list shows it. Its member limit is the game's option, never the service's.
class DataGuild : public IDataGuild {
public:
  DataGuild() = default;
  /// From a list or search row, with the player's state toward the guild.
  explicit DataGuild(const Tamblin::Guild::Net::GuildListData& row);
  /// From an info or modify reply: no state toward the guild.
  explicit DataGuild(const Tamblin::Guild::Net::GuildSummary& row);

  /// The option "DEFAULT_MAX_GUILD_USER_COUNT", read afresh.
  static int GetMaxMember();

  std::string Name;
  int UniqueID = 0;
  int Logo = 0;
  int MaxMember = GetMaxMember();
  int MemberCnt = 0;
  int MinimumLevel = 0;
  int GuildScore = 0;
  std::string Comment;
  int Type = 0;
  GuildJoinStatus JoinStatus = GuildJoinStatus::NONE;
  std::string Updatedat;
  std::string CreatedAt;
};

class IDataGuildMember {
public:
  virtual ~IDataGuildMember() = default;
};

class DataGuildMember : public IDataGuildMember {
public:
  DataGuildMember() = default;
  explicit DataGuildMember(const Tamblin::Guild::Net::GuildInfoMemberListData& row);

  std::string Name;
  int UID = 0;
  int Level = 0;
  int ProfileImage = 0;
  int Help = 0;
  /// None for a role value that the game does not know.
  GuildMemberType Type = GuildMemberType::None;
};

/// One guild with its members.
class DataGuildInfo {
public:
  DataGuildInfo() = default;
  explicit DataGuildInfo(const Tamblin::Guild::Net::GuildInfoData& data);

  DataGuild guild;
  std::vector<DataGuildMember> listGuildMember;
};

/// One life that a member sent to the player, waiting to be taken.
class DataGuildEnergy {
public:
  DataGuildEnergy() = default;
  explicit DataGuildEnergy(const GetHelpList& row)
      : Name(row.nickname), Uid(row.sender_uid), TimeStamp(row.request_timestamp), MessageType(row.message_type) {}

  std::string Name;
  int Uid = 0;
  std::int64_t TimeStamp = 0;
  int MessageType = 0;
  int Level = 0;
  bool Able = true;
};

}  // namespace Community::Guild::Data
