/*
 * Holds the chat's connection settings in one process-wide record and builds guild channels from
 * them. A sign-in fills the token, websocket address and app id, a sign-out empties them, and the
 * user id arrives by an event of its own. An address sent with the sign-in is kept only when its
 * origin matches a configured server, and is otherwise stored as empty text. That empty text is
 * what later makes both the readiness check and the channel factory refuse a guild channel.
 */
#include "Tamblin.Chat/TmblChat.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/net/Address.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Auth/Feature/AuthAsset.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "Tamblin.Chat/Feature/ChatImpl.h"
#include "Tamblin.Guild/TamblinGuild.h"

namespace Tamblin::Chat {
namespace {

struct Settings {
  std::int64_t uid = 0;
  std::string appId;
  std::string token;
  std::string guildWebSocketUrl;
  int messageLimitLength = 200;
  bool isAuthEventInitialised = false;
};

Platform::ProcessState<Settings> settings;

// A case-sensitive prefix test: both "ws:" and "wss:" pass, and an empty text fails.
bool IsWebSocketUrl(const std::string& url) { return url.starts_with("ws"); }

/// The chat socket carries the bearer token, so a server-sent address is taken only when it reaches a server that the
/// game's own settings name: the token exchange's service, the guild service or the game's backend.
bool IsOwnServer(std::string_view url) {
  const std::string origin = Platform::Address::Origin(url);
  // Without this return, an address that has no origin could equal the equally empty origin of a
  // setting that nobody filled in.
  if (origin.empty()) return false;
  std::vector<std::string> own = {Platform::Settings::GetString("serverUrl"),
                                  Platform::Settings::GetString("gameServerUrl"), Guild::TamblinGuild::Url()};
  if (const auto asset = Auth::Feature::AuthAsset::GetAsset()) own.push_back(asset->GetUrl(Auth::TmblAuth::Server()));
  return std::ranges::any_of(own, [&](const std::string& named) { return Platform::Address::Origin(named) == origin; });
}

}  // namespace

void TmblChat::SetUID(std::int64_t uid) { settings->uid = uid; }
void TmblChat::SetAppId(std::string text) { settings->appId = std::move(text); }
void TmblChat::SetToken(std::string text) { settings->token = std::move(text); }
void TmblChat::SetGuildWebSocketUrl(std::string text) { settings->guildWebSocketUrl = std::move(text); }
void TmblChat::SetMessageLimitLength(int length) { settings->messageLimitLength = length; }

std::int64_t TmblChat::UID() { return settings->uid; }
// The text getters return references into the shared settings, so a later sign-in or sign-out
// changes what they show; copy a text that has to last longer.
const std::string& TmblChat::AppId() { return settings->appId; }
const std::string& TmblChat::Token() { return settings->token; }
const std::string& TmblChat::GuildWebSocketUrl() { return settings->guildWebSocketUrl; }
int TmblChat::MessageLimitLength() { return settings->messageLimitLength; }

void TmblChat::SetBadWordFilter() { Feature::BadWordFilter::CreateBadWordFilter(); }

void TmblChat::SetBadWordLanguage(Feature::SystemLanguage language) { Feature::BadWordFilter::SetSource(language); }

bool TmblChat::IsPossibleConnectChat(EnumChannel channel) {
  const Settings& current = *settings;
  if (current.appId.empty() || current.token.empty() || current.uid == 0) return false;
  return channel != EnumChannel::GUILD || IsWebSocketUrl(current.guildWebSocketUrl);
}

std::shared_ptr<IChat> TmblChat::CreateGuildChat(const std::string& nickname, const std::string& guildChannel) {
  const Settings& current = *settings;
  if (!IsWebSocketUrl(current.guildWebSocketUrl)) {
    Platform::Log::Error("{} WebSocketUrl 오류 : {}", Tag, current.guildWebSocketUrl);
    return nullptr;
  }
  // The first failing check in this order is the one logged: with no nickname and a uid of 0, only
  // the nickname is reported.
  const char* failed = nickname.empty()        ? "nickname 오류"
                       : guildChannel.empty()  ? "channel 오류"
                       : current.uid == 0      ? "uid 오류"
                       : current.appId.empty() ? "app id 오류"
                                               : nullptr;
  if (failed) {
    Platform::Log::Error("{} {}", Tag, failed);
    return nullptr;
  }
  // Runs before the channel is made, so the filter is there even when nobody called
  // SetBadWordFilter.
  Feature::BadWordFilter::CreateBadWordFilter();
  // The channel has to live in a shared_ptr, because its send and enter routines hold it by weak
  // reference.
  return std::make_shared<Feature::ChatImpl>(current.appId, current.guildWebSocketUrl, current.token, guildChannel,
                                             current.uid, nickname, EnumChannel::GUILD);
}

void TmblChatAuthEvent::RuntimeInit() {
  // The first call reads false and goes on; a second reads true and leaves, or each handler would
  // be subscribed twice.
  if (std::exchange(settings->isAuthEventInitialised, true)) return;
  using Auth::TmblAuth;
  TmblAuth::OnAuth->Subscribe([](const Auth::AuthData& data) {
    TmblChat::SetToken(data.JWT);
    std::string url = data.GetSpecOptionValue("chat_guild_wss_url").value_or("");
    // A missing option gives an empty address, which skips both the check and the warning.
    if (!url.empty() && !IsOwnServer(url)) {
      Platform::Log::Warning("{} the chat address names a server of nobody's settings; no chat", TmblChat::Tag);
      url.clear();
    }
    TmblChat::SetGuildWebSocketUrl(std::move(url));
    TmblChat::SetAppId(std::to_string(data.AppId));
  });
  // The old token must not outlive the sign-in that it came with.
  TmblAuth::OnAuthClear->Subscribe([] {
    // The uid keeps its value here; the empty app id and token are enough to make
    // IsPossibleConnectChat false.
    TmblChat::SetAppId("");
    TmblChat::SetToken("");
    TmblChat::SetGuildWebSocketUrl("");
  });
  TmblAuth::OnUID->Subscribe([](std::int64_t uid) { TmblChat::SetUID(uid); });
  // Picks up a user id that was already set before the subscription above.
  if (TmblAuth::UID() != 0) TmblChat::SetUID(TmblAuth::UID());
}

}  // namespace Tamblin::Chat
