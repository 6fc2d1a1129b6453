/*
 * Plain records for the JSON that the guild client posts and reads back. The DESCRIBE lists name
 * the members that travel, so a member's name is also its key and renaming it changes the
 * protocol. Requests are serialised whole; a reply is read in two steps, first code and msg by
 * hand, then the described type inside data. Replies to membership changes carry a chat notice,
 * which the client unwraps and posts on to the push address.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"

/// The guild service's requests and replies, field for field as they travel. Texts that nobody set go out as "".
namespace Tamblin::Guild::Net {

struct GuildListReq {
  int uid = 0;
  DESCRIBE(GuildListReq, uid)
};
struct GuildInfoReq {
  int guild_id = 0;
  DESCRIBE(GuildInfoReq, guild_id)
};
struct GuildUserListReq {
  int guild_id = 0;
  DESCRIBE(GuildUserListReq, guild_id)
};
// There is no guild_id to give here: the new guild's number comes back in CreateGuildData.
struct CreateGuildReq {
  int uid = 0;
  int logo = 0;
  std::string name;
  std::string comment;
  int type = 0;
  int minimum_level = 0;
  DESCRIBE(CreateGuildReq, uid, logo, name, comment, type, minimum_level)
};
// Nothing marks a member as unset, so a 0 or an empty text left at its default is sent as that
// very value.
struct ModifyGuildReq {
  ModifyGuildReq() = default;
  // The argument order is not the member order: logo is the third member but the last argument,
  // after type and minimum_level. All three are int, so swapped arguments still compile.
  ModifyGuildReq(int guild_id, int uid, std::string comment, int type, int minimum_level, int logo)
      : guild_id(guild_id),
        uid(uid),
        logo(logo),
        comment(std::move(comment)),
        type(type),
        minimum_level(minimum_level) {}
  int guild_id = 0;
  int uid = 0;
  int logo = 0;
  std::string comment;
  int type = 0;
  int minimum_level = 0;
  DESCRIBE(ModifyGuildReq, guild_id, uid, logo, comment, type, minimum_level)
};
struct SearchGuildReq {
  SearchGuildReq() = default;
  SearchGuildReq(int uid, std::string search_name) : search_name(std::move(search_name)), uid(uid) {}
  std::string search_name;
  int uid = 0;
  DESCRIBE(SearchGuildReq, search_name, uid)
};
/// The guild and the player, or for a removal the member removed.
struct GuildMemberReq {
  int guild_id = 0;
  int uid = 0;
  DESCRIBE(GuildMemberReq, guild_id, uid)
};
using JoinGuildReq = GuildMemberReq;
using LeaveGuildReq = GuildMemberReq;
using BanGuildUserReq = GuildMemberReq;
/// The guild, the acting player and the member acted upon.
struct GuildTargetReq {
  int guild_id = 0;
  int uid = 0;
  int target_uid = 0;
  DESCRIBE(GuildTargetReq, guild_id, uid, target_uid)
};
using AcceptJoinUserReq = GuildTargetReq;
using RejectJoinUserReq = GuildTargetReq;
using SetUserCoLeaderReq = GuildTargetReq;
using SetUserNormalReq = GuildTargetReq;

/// What every reply says of one guild.
struct GuildSummary {
  int guild_id = 0;
  std::string name;
  int logo = 0;
  int type = 0;
  int minimum_level = 0;
  int user_count = 0;
  int guild_score = 0;
  std::string comment;
  DESCRIBE(GuildSummary, guild_id, name, logo, type, minimum_level, user_count, guild_score, comment)
};

// The alias below makes this the entry of a search reply too, so a member added here is read in
// both lists.
struct GuildListData : GuildSummary {
  int join_status = 0;
  DESCRIBE_DERIVED(GuildListData, GuildSummary, join_status)
};
using SearchGuildData = GuildListData;

struct GuildInfoInfoData : GuildSummary {
  std::string updated_at;
  std::string created_at;
  int activity = 0;
  DESCRIBE_DERIVED(GuildInfoInfoData, GuildSummary, updated_at, created_at, activity)
};

struct GuildInfoMemberListData {
  std::string nickname;
  int gid = 0;
  int assist_count = 0;
  int uid = 0;
  int user_level = 0;
  int user_pic = 0;
  int tiara = 0;
  int is_season_pass = 0;
  DESCRIBE(GuildInfoMemberListData, nickname, gid, assist_count, uid, user_level, user_pic, tiara, is_season_pass)
};

struct GuildInfoData {
  GuildInfoInfoData info;
  std::vector<GuildInfoMemberListData> member_list;
  DESCRIBE(GuildInfoData, info, member_list)
};

// Carries gid but no uid; an entry of GuildInfoMemberListData has both.
struct GuildUserListData {
  std::string nickname;
  int gid = 0;
  int assist_count = 0;
  int user_level = 0;
  DESCRIBE(GuildUserListData, nickname, gid, assist_count, user_level)
};

// Repeats the members of GuildSummary instead of deriving from it, so a field added to the summary
// has to be added here as well to be read for a new guild.
struct CreateGuildData {
  int guild_id = 0;
  std::string name;
  int logo = 0;
  int type = 0;
  int minimum_level = 0;
  int user_count = 0;
  int guild_score = 0;
  std::string comment;
  std::string updated_at;
  std::string created_at;
  DESCRIBE(CreateGuildData, guild_id, name, logo, type, minimum_level, user_count, guild_score, comment, updated_at,
           created_at)
};

struct ModifyGuildData : GuildSummary {
  std::string created_at;
  DESCRIBE_DERIVED(ModifyGuildData, GuildSummary, created_at)
};

// These two keys are spelled in camel case, unlike the other records' keys, and have to match the
// wire exactly.
struct ChatDataExtraParam {
  int memberID = 0;
  std::string memberName;
  DESCRIBE(ChatDataExtraParam, memberID, memberName)
};

/// A chat notice that the guild service prepared for the guild's channel.
struct ChatData {
  std::string app_id;
  std::string channel_id;
  int uid = 0;
  std::string name;
  std::string message;
  int message_type = 0;
  ChatDataExtraParam extra_param;
  DESCRIBE(ChatData, app_id, channel_id, uid, name, message, message_type, extra_param)
};

// The extra level inside a reply's data, as in {"data":{"chat_data":{...}}}. Only the inner
// ChatData is posted on.
struct CommonChatData {
  ChatData chat_data;
  DESCRIBE(CommonChatData, chat_data)
};

// Has no DESCRIBE list, because ReadReply sets both members by hand; a msg that is absent or not a
// text stays empty.
struct AbstractRes {
  int code = 0;
  std::string msg;
};

/// A reply whose `data` may be missing, which only a reply without data may be.
template <class Data>
struct Res : AbstractRes {
  // Present in each reply that the client returns with SUCCESS; with another code it may be empty,
  // so test it before reading.
  std::optional<Data> data;
};

using GuildListRes = Res<std::vector<GuildListData>>;
using GuildInfoRes = Res<GuildInfoData>;
using GuildUserListRes = Res<std::vector<GuildUserListData>>;
using CreateGuildRes = Res<CreateGuildData>;
using ModifyGuildRes = Res<ModifyGuildData>;
using SearchGuildRes = Res<std::vector<SearchGuildData>>;
using JoinGuildRes = Res<CommonChatData>;
using LeaveGuildRes = Res<CommonChatData>;
using BanGuildUserRes = Res<CommonChatData>;
using AcceptJoinUserRes = Res<CommonChatData>;
using RejectJoinUserRes = Res<CommonChatData>;
/// No data.
using SetUserCoLeaderRes = AbstractRes;
using SetUserNormalRes = AbstractRes;
using GuildNoticeRes = AbstractRes;

}  // namespace Tamblin::Guild::Net
