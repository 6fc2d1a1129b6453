#pragma once

#include "Platform/core/Describe.h"

namespace Community::Guild::Data {

/// The kind of a guild chat message, its "message_type" on the wire.
DESCRIBED_ENUM(ChatMessageType, NOTICE = 0, MESSAGE = 1, GUILD_NOTICE = 50, REQ_JOIN = 51, JOIN = 52, LEAVE = 53,
               BAN = 54, JOIN_REJECT = 55, REQ_ENERGY = 100, HELP_ENERGY = 101, BUY_VIP_PASS = 102, BUY_PACKAGE = 200,
               BENEFIT_PACKAGE = 201, BINGO_NOTICE = 300)

enum class ChatNoticeType { Join = 52, Leave = 53, Ban = 54, Reject = 55, ReqHeart = 100 };

/// How a chat entry is drawn.
DESCRIBED_ENUM(ChatType, None = 0, Notice = 1,
               /// The player's own life request.
               Energy = 2, JoinRequest = 3,
               /// Another member's line.
               Left = 4,
               /// The player's own line.
               Right = 5,
               /// Another member's life request.
               EnergyRequest = 6, Package = 7, LeftLeader = 8, LeftSubLeader = 9, BingoNotice = 10)

/// A member's role, as the guild service sends it in `user_level`.
DESCRIBED_ENUM(GuildMemberType, None = 0, Member = 1, SubLeader = 8, Leader = 9)

/// The player's state toward a listed guild.
DESCRIBED_ENUM(GuildJoinStatus, NONE = 0, REQUEST = 1, ACCEPT = 2, REJECT = 3, BAN = 4, LEAVE = 5)

DESCRIBED_ENUM(GuildTypeEnum, Type_Public = 1, Type_Private = 2)

}  // namespace Community::Guild::Data
