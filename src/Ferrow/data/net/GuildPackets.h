#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Ferrow/data/net/ReqBase.h"

/// A guild the player has asked to join.
struct PendingList {
  int guild_id = 0;
  std::string name;
  int logo = 0;
  int user_count = 0;
  DESCRIBE(PendingList, guild_id, name, logo, user_count)
};

struct ResponsePacketGuildPendingList {
  int max_guild_user_count = 0;
  std::vector<PendingList> pending_list;
  DESCRIBE(ResponsePacketGuildPendingList, max_guild_user_count, pending_list)
};

/// A guild mate's open request for a life.
struct GetHelpList {
  GetHelpList() = default;
  GetHelpList(std::int64_t timestamp, int uid, std::string nickname, int message_type)
      : request_timestamp(timestamp), sender_uid(uid), nickname(std::move(nickname)), message_type(message_type) {}

  std::int64_t request_timestamp = 0;
  int sender_uid = 0;
  std::string nickname;
  int message_type = 0;
  DESCRIBE(GetHelpList, request_timestamp, sender_uid, nickname, message_type)
};

struct ResponsePacketGetHeartList {
  std::vector<GetHelpList> help_list;
  DESCRIBE(ResponsePacketGetHeartList, help_list)
};

/// A request for a life that the player has already answered.
struct GetHelpSendList {
  GetHelpSendList() = default;
  explicit GetHelpSendList(std::int64_t timestamp) : request_timestamp(timestamp) {}

  std::int64_t request_timestamp = 0;
  DESCRIBE(GetHelpSendList, request_timestamp)
};

struct ResponsePacketGetHeartHelpList {
  std::vector<GetHelpSendList> send_help_list;
  DESCRIBE(ResponsePacketGetHeartHelpList, send_help_list)
};

/// The help being taken.
struct ReceiveHelpList : ReqBase {
  std::int64_t request_timestamp = 0;
  int sender_uid = 0;
  int message_type = 0;
  DESCRIBE_DERIVED(ReceiveHelpList, ReqBase, request_timestamp, sender_uid, message_type)
};

/// The key of a help request; its text form is "timestamp:uid".
struct ReqGetHelpInfo {
  ReqGetHelpInfo() = default;
  ReqGetHelpInfo(std::int64_t timestamp, int uid) : request_timestamp(timestamp), sender_uid(uid) {}

  std::string ToString() const { return std::to_string(request_timestamp) + ":" + std::to_string(sender_uid); }

  std::int64_t request_timestamp = 0;
  int sender_uid = 0;
  DESCRIBE(ReqGetHelpInfo, request_timestamp, sender_uid)
};

/// A help entry of the guild chat's life-help data.
struct SetHelpList {
  std::int64_t request_timestamp = 0;
  DESCRIBE(SetHelpList, request_timestamp)
};

/// A VIP pass gift the player has taken.
struct GetPackageList {
  std::int64_t request_timestamp = 0;
  DESCRIBE(GetPackageList, request_timestamp)
};
