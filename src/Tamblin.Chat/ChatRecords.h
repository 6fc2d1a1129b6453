#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"
#include "Tamblin.Chat/ChatEnums.h"

namespace Tamblin::Chat {

/// One message of a channel, as the service stamped it.
struct ReceiveMessage {
  /// Milliseconds since the epoch; unique within the channel, so it is also the message's key.
  std::int64_t timestamp = 0;
  std::int64_t uid = 0;
  std::string name;
  int message_type = -1;
  std::string message;
  /// Compact JSON.
  std::string extra_param = "{}";

  std::int64_t key() const { return timestamp; }
  /// ETC for a kind that the service does not know itself.
  EnumMessage message_enum_type() const;
};

struct ReceiveHistory {
  bool isLastPage = true;
  std::int64_t lastItemTime = -1;
  /// Absent when the page carried no item list.
  std::optional<std::vector<ReceiveMessage>> items;
};

struct ReceiveConnected {
  std::int64_t uid = 0;
  std::string name;
  DESCRIBE(ReceiveConnected, uid, name)
};

struct ReceiveError {
  std::string message;
  int statusCode = 0;
  /// Compact JSON.
  std::string data = "{}";
};

struct ChannelUsers {
  struct ChannelUser {
    std::int64_t uid = 0;
    DESCRIBE(ChannelUser, uid)
  };
  std::vector<ChannelUser> channelUsers;
  DESCRIBE(ChannelUsers, channelUsers)
};

}  // namespace Tamblin::Chat
