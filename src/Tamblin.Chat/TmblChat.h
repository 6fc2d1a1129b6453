#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Tamblin.Chat/Feature/BadWordFilter.h"
#include "Tamblin.Chat/IChat.h"

namespace Tamblin::Chat {

/// The chat client's connection settings, filled from the authentication client, and the maker of channels.
/// Main thread only.
class TmblChat {
public:
  static constexpr std::string_view Tag = "[Chat]";

  static void SetUID(std::int64_t uid);
  static void SetAppId(std::string text);
  static void SetToken(std::string text);
  static void SetGuildWebSocketUrl(std::string text);
  static void SetMessageLimitLength(int length);

  static std::int64_t UID();
  static const std::string& AppId();
  static const std::string& Token();
  static const std::string& GuildWebSocketUrl();
  /// The longest chat text accepted, in UTF-16 units.
  static int MessageLimitLength();

  /// Creates the text filter unless it exists.
  static void SetBadWordFilter();
  static void SetBadWordLanguage(Feature::SystemLanguage language);

  static bool IsPossibleConnectChat(EnumChannel channel);
  /// A new channel, not yet connected, or none (with a line in the error log) when a setting is missing.
  static std::shared_ptr<IChat> CreateGuildChat(const std::string& nickname, const std::string& guildChannel);
};

/// Keeps the chat's settings in step with the authentication client. Runs once, at start-up.
class TmblChatAuthEvent {
public:
  static void RuntimeInit();
};

}  // namespace Tamblin::Chat
