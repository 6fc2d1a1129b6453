#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Platform/core/Json.h"
#include "Tamblin.Chat/ChatRecords.h"

namespace Tamblin::Chat::Feature {

/// The chat protocol's texts: builders of the actions a channel sends, and parsers of those it receives. Every
/// action is one compact JSON object with its keys in a fixed order; integers are read and written exactly, all 64
/// bits of them. A parser throws a `FormatError` for a field of the wrong type.
class ChatConvert {
public:
  using Extra = std::vector<std::pair<std::string, Platform::Json>>;

  /// "enter" and "history": the action, the app id and the uid, then the extra pairs in their order.
  static std::string MessageToActionParam(const std::string& app_id, EnumAction action, std::int64_t uid,
                                          const Extra& extra = {});
  /// A chat broadcast; `extra` must be an object.
  static std::string MessageToJsonParam(const std::string& app_id, EnumAction action, const std::string& channel_id,
                                        std::int64_t uid, const std::string& name, const std::string& message, int kind,
                                        const Platform::Json& extra = Platform::Json::object());
  /// A custom broadcast: no text, all in `extra`.
  static std::string MessageToJsonExtraParam(const std::string& app_id, EnumAction action,
                                             const std::string& channel_id, std::int64_t uid, const std::string& name,
                                             int type, const Platform::Json& extra);

  /// INVALID for a missing or unknown action; the name is compared without case.
  static EnumAction ParseReceiveType(const Platform::Json& object);
  static ReceiveMessage ParseReceivedMessage(const Platform::Json& object);
  /// An item that cannot be read is left out, and the rest of the page still arrives.
  static ReceiveHistory ParseReceivedHistory(const Platform::Json& object);
  static ReceiveConnected ParseReceiveConnected(const Platform::Json& object);
  static ChannelUsers ParseChannelUsers(const Platform::Json& object);
  static ReceiveError ParseReceiveError(const Platform::Json& object);
  static int ParseMessageType(const Platform::Json& object);
  static std::string ParseExtraParam(const Platform::Json& object);

  static inline const std::string kEmptyObjectText = "{}";
};

}  // namespace Tamblin::Chat::Feature
