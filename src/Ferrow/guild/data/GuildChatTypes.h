#pragma once

#include "Platform/core/Describe.h"

namespace Community::Guild::Data {

/// The kind of a guild chat message, its "message_type" on the wire.
enum class ChatMessageType {
  NOTICE = 0,
  MESSAGE = 1,
  GUILD_NOTICE = 50,
  REQ_JOIN = 51,
  JOIN = 52,
  LEAVE = 53,
  BAN = 54,
  JOIN_REJECT = 55,
  REQ_ENERGY = 100,
  HELP_ENERGY = 101,
  BUY_VIP_PASS = 102,
  BUY_PACKAGE = 200,
  BENEFIT_PACKAGE = 201,
  BINGO_NOTICE = 300
};
DESCRIBE_ENUM(ChatMessageType, NOTICE, MESSAGE, GUILD_NOTICE, REQ_JOIN, JOIN, LEAVE, BAN, JOIN_REJECT, REQ_ENERGY,
              HELP_ENERGY, BUY_VIP_PASS, BUY_PACKAGE, BENEFIT_PACKAGE, BINGO_NOTICE)

enum class ChatNoticeType { Join = 52, Leave = 53, Ban = 54, Reject = 55, ReqHeart = 100 };

/// How a chat entry is drawn.
enum class ChatType {
  None = 0,
  Notice = 1,
  /// The player's own life request.
  Energy = 2,
  JoinRequest = 3,
  /// Another member's line.
  Left = 4,
  /// The player's own line.
  Right = 5,
  /// Another member's life request.
  EnergyRequest = 6,
  Package = 7,
  LeftLeader = 8,
  LeftSubLeader = 9,
  BingoNotice = 10
};
DESCRIBE_ENUM(ChatType, None, Notice, Energy, JoinRequest, Left, Right, EnergyRequest, Package, LeftLeader,
              LeftSubLeader, BingoNotice)

/// A member's role, as the guild service sends it in `user_level`.
enum class GuildMemberType { None = 0, Member = 1, SubLeader = 8, Leader = 9 };
DESCRIBE_ENUM(GuildMemberType, None, Member, SubLeader, Leader)

/// The player's state toward a listed guild.
enum class GuildJoinStatus { NONE = 0, REQUEST = 1, ACCEPT = 2, REJECT = 3, BAN = 4, LEAVE = 5 };
DESCRIBE_ENUM(GuildJoinStatus, NONE, REQUEST, ACCEPT, REJECT, BAN, LEAVE)

enum class GuildTypeEnum { Type_Public = 1, Type_Private = 2 };
DESCRIBE_ENUM(GuildTypeEnum, Type_Public, Type_Private)

}  // namespace Community::Guild::Data
