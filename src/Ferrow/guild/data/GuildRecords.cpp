/*
 * Copies the guild service's rows into the records that the team lists and pages read.
 */
#include "Ferrow/guild/data/GuildRecords.h"

#include "Ferrow/data/options/OptionDataManager.h"

namespace Community::Guild::Data {

int DataGuild::GetMaxMember() { return OptionDataManager::Default_Max_Guild_User_Count(); }

DataGuild::DataGuild(const Tamblin::Guild::Net::GuildSummary& row)
    : Name(row.name),
      UniqueID(row.guild_id),
      Logo(row.logo),
      MemberCnt(row.user_count),
      MinimumLevel(row.minimum_level),
      GuildScore(row.guild_score),
      Comment(row.comment),
      Type(row.type) {}

// The cast selects the GuildSummary constructor; passing `row` as it is would select this same
// constructor and delegate to itself.
DataGuild::DataGuild(const Tamblin::Guild::Net::GuildListData& row)
    : DataGuild(static_cast<const Tamblin::Guild::Net::GuildSummary&>(row)) {
  JoinStatus = static_cast<GuildJoinStatus>(row.join_status);
}

DataGuildMember::DataGuildMember(const Tamblin::Guild::Net::GuildInfoMemberListData& row)
    : Name(row.nickname), UID(row.uid), Level(row.gid), ProfileImage(row.user_pic), Help(row.assist_count) {
  // Known values alone are cast, so the enum never holds an unnamed role: 8 becomes SubLeader,
  // while 5 leaves Type at None.
  if (row.user_level == 1 || row.user_level == 8 || row.user_level == 9)
    Type = static_cast<GuildMemberType>(row.user_level);
}

DataGuildInfo::DataGuildInfo(const Tamblin::Guild::Net::GuildInfoData& data) : guild(data.info) {
  for (const auto& member : data.member_list) listGuildMember.emplace_back(member);
}

}  // namespace Community::Guild::Data
