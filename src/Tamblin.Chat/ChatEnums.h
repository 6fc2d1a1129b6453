#pragma once

#include "Platform/core/Describe.h"

namespace Tamblin::Chat {

DESCRIBED_ENUM(EnumChannel, GUILD = 0)

/// The websocket's own state, passed through.
DESCRIBED_ENUM(EnumChatSocketState, CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3)

DESCRIBED_ENUM(EnumSendResult, SUCCESS = 0, ERROR_MESSAGE_EMPTY = 1, ERROR_MESSAGE_LIMIT_LENGTH = 2, ERROR_PARAMS = 3,
               ERROR_SOCKET_NOT_OPEN = 4)

/// On the wire, the name in lower case.
DESCRIBED_ENUM(EnumAction, INVALID = 0, BROADCAST = 1, RECEIVED = 2, CONNECTED = 3, DISCONNECTED = 4, ENTER = 5,
               HISTORY = 6, ERROR = 7)

/// The kinds the chat service knows itself; a message may carry any other number.
DESCRIBED_ENUM(EnumMessage, INVALID = -1, NOTICE = 0, MESSAGE = 1, WHISPER = 2, GUILD_NOTICE = 50,
               GUILD_REQUEST_JOIN = 51, GUILD_JOIN = 52, GUILD_LEAVE = 53, GUILD_KICK = 54, ETC = -2)

}  // namespace Tamblin::Chat
