#pragma once

#include "Platform/core/Describe.h"

namespace Tamblin::Chat {

enum class EnumChannel { GUILD = 0 };
DESCRIBE_ENUM(EnumChannel, GUILD)

/// The websocket's own state, passed through.
enum class EnumChatSocketState { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
DESCRIBE_ENUM(EnumChatSocketState, CONNECTING, OPEN, CLOSING, CLOSED)

enum class EnumSendResult {
  SUCCESS = 0,
  ERROR_MESSAGE_EMPTY = 1,
  ERROR_MESSAGE_LIMIT_LENGTH = 2,
  ERROR_PARAMS = 3,
  ERROR_SOCKET_NOT_OPEN = 4
};
DESCRIBE_ENUM(EnumSendResult, SUCCESS, ERROR_MESSAGE_EMPTY, ERROR_MESSAGE_LIMIT_LENGTH, ERROR_PARAMS,
              ERROR_SOCKET_NOT_OPEN)

/// On the wire, the name in lower case.
enum class EnumAction {
  INVALID = 0,
  BROADCAST = 1,
  RECEIVED = 2,
  CONNECTED = 3,
  DISCONNECTED = 4,
  ENTER = 5,
  HISTORY = 6,
  ERROR = 7
};
DESCRIBE_ENUM(EnumAction, INVALID, BROADCAST, RECEIVED, CONNECTED, DISCONNECTED, ENTER, HISTORY, ERROR)

/// The kinds the chat service knows itself; a message may carry any other number.
enum class EnumMessage {
  INVALID = -1,
  NOTICE = 0,
  MESSAGE = 1,
  WHISPER = 2,
  GUILD_NOTICE = 50,
  GUILD_REQUEST_JOIN = 51,
  GUILD_JOIN = 52,
  GUILD_LEAVE = 53,
  GUILD_KICK = 54,
  ETC = -2
};
DESCRIBE_ENUM(EnumMessage, INVALID, NOTICE, MESSAGE, WHISPER, GUILD_NOTICE, GUILD_REQUEST_JOIN, GUILD_JOIN, GUILD_LEAVE,
              GUILD_KICK, ETC)

}  // namespace Tamblin::Chat
