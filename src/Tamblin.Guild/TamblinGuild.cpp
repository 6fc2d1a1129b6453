/*
 * Posts guild operations as JSON to the guild service and turns each answer into a pair of reply
 * and error code. Send builds the address and headers, and CheckPacketValidation parses the text
 * that comes back. Membership changes take one more step, forwarding the notice in their reply to
 * the push address. The token header and push address sit in a process-wide state that sign-in
 * fills and sign-out empties. A transfer that throws, or a reply that does not parse, reaches the
 * caller as UNKNOWN and not as an exception.
 */
#include "Tamblin.Guild/TamblinGuild.h"

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Record.h"
#include "Platform/core/Text.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "Tamblin.Network/WebRequest.h"

namespace Tamblin::Guild {

using Platform::JsonReader;
using EnumErrorCode = TamblinGuild::EnumErrorCode;

namespace {

struct ClientState {
  std::optional<GuildScriptableObject> scriptableObject;
  std::string pushUrl;
  Platform::OrderedMap<std::string, std::string> headers;
  bool isAuthEventInitialised = false;
};

Platform::ProcessState<ClientState> state;

/// Scheme, host and port, in lower case.
std::string Origin(std::string_view url) {
  // The search for the end starts 3 characters after the scheme, past "://", so those slashes do
  // not cut the host off. With no path, end is npos and the whole text is kept. Ports are compared
  // as text, so a written default port differs from an omitted one.
  const size_t scheme = url.find("://");
  if (scheme == url.npos) return {};
  const size_t end = url.find_first_of("/?#", scheme + 3);
  return Platform::Text::ToLower(url.substr(0, end));
}

/// The bearer token goes only to the servers that the game's own settings name.
bool IsOwnAddress(std::string_view url) {
  const std::string origin = Origin(url);
  // Two unset values would both have an empty origin and so match; the first test rules that out.
  return !origin.empty() &&
         (origin == Origin(TamblinGuild::Url()) || origin == Origin(Platform::Settings::GetString("serverUrl")));
}

template <class Res>
void ReadReply(const JsonReader& json, Res& reply) {
  reply.code = static_cast<int>(json["code"].Integer(INT32_MIN, INT32_MAX));
  if (const auto message = json.Find("msg"); message && message->IsText()) reply.msg = message->Text();
  // Decided at compile time: AbstractRes has no data member, so for SetUserCoLeaderRes this block
  // drops out. A null data counts as missing.
  if constexpr (requires { reply.data; }) {
    if (const auto data = json.Find("data"); data && !data->IsNull())
      reply.data = Platform::Read<typename decltype(reply.data)::value_type>(*data);
  }
}

template <class Res>
Platform::Task<TamblinGuild::Result<Res>> Send(std::string path, std::string body) {
  Network::ResponsePost response;
  try {
    const std::string url = TamblinGuild::Url();
    // The address is the one IsOwnAddress itself compares with, so the test fails only when it has
    // no "://"; the request then goes out without headers.
    response = co_await Network::WebRequest::Post(
        TamblinGuild::Combine(url, path), body,
        IsOwnAddress(url) ? TamblinGuild::Headers() : Platform::OrderedMap<std::string, std::string>());
  } catch (const std::exception& error) {
    Platform::Log::Warning("guild: {} was not sent: {}", path, error.what());
    co_return {std::nullopt, EnumErrorCode::UNKNOWN};
  }
  co_return TamblinGuild::CheckPacketValidation<Res>(response.Success, response.Text);
}

template <class Req>
std::string Body(const Req& request) {
  return Platform::ToJson(request);
}

template <class Res, class Req>
Platform::Task<TamblinGuild::Result<Res>> Operation(std::string path, Req request) {
  co_return co_await Send<Res>(std::move(path), Body(request));
}

/// A membership change whose notice goes on to the chat; a failed forwarding replaces the success code.
template <class Res, class Req>
Platform::Task<TamblinGuild::Result<Res>> Changing(std::string path, Req request) {
  TamblinGuild::Result<Res> result = co_await Send<Res>(std::move(path), Body(request));
  if (result.second == EnumErrorCode::SUCCESS && result.first) {
    // The dereference holds because CheckPacketValidation does not return SUCCESS without data for
    // a reply type that has it.
    const EnumErrorCode forwarded = co_await TamblinGuild::SendToChatServer(*result.first->data);
    // Only the code changes and the reply stays in the pair. A join that succeeds while the push
    // address is empty comes back as its reply with UNKNOWN, although the service has already
    // accepted it, so this code alone does not mean that the change was refused.
    if (forwarded != EnumErrorCode::SUCCESS) result.second = forwarded;
  }
  co_return result;
}

}  // namespace

GuildScriptableObject GuildScriptableObject::Load() {
  return {._urlDev = Platform::Settings::GetString("guildServiceUrl"),
          ._urlProduction = Platform::Settings::GetString("guildServiceUrl")};
}

std::string GuildScriptableObject::UrlProduction() const { return std::string(Platform::Text::Trim(_urlProduction)); }
std::string GuildScriptableObject::UrlDev() const { return std::string(Platform::Text::Trim(_urlDev)); }

std::string TamblinGuild::Url() {
  ClientState& current = *state;
  // Loaded once and kept until RuntimeInit loads it again, whereas the serverUrl fallback is
  // looked up on each call that needs it.
  if (!current.scriptableObject) current.scriptableObject = GuildScriptableObject::Load();
  const std::string url = current.scriptableObject->UrlProduction();
  if (!url.empty()) return url;
  const std::string server = Platform::Settings::GetString("serverUrl");
  // Combine would turn an empty server into "/guilds", which no longer looks unset to a caller,
  // hence the empty text.
  return server.empty() ? std::string() : Combine(server, "guilds");
}

std::string TamblinGuild::Combine(std::string_view uri1, std::string_view uri2) {
  while (uri1.ends_with('/')) uri1.remove_suffix(1);
  while (uri2.starts_with('/')) uri2.remove_prefix(1);
  // "base//" and "/push" give "base/push"; an empty second part leaves a trailing slash.
  return std::string(uri1) + "/" + std::string(uri2);
}

template <class T>
std::pair<std::optional<T>, EnumErrorCode> TamblinGuild::CheckPacketValidation(bool, const std::string& text) {
  // An error status may carry a reply of the service, so the text is read whatever the transfer said.
  if (text.empty()) return {std::nullopt, EnumErrorCode::UNKNOWN};
  try {
    const JsonReader json = JsonReader::Parse(text, "guild reply");
    T reply;
    ReadReply(json, reply);
    const auto code = static_cast<EnumErrorCode>(reply.code);
    if constexpr (requires { reply.data; }) {
      // Lets callers read data after SUCCESS without testing it. Reply types without a data member
      // skip this check.
      if (code == EnumErrorCode::SUCCESS && !reply.data) return {std::nullopt, EnumErrorCode::UNKNOWN};
    }
    // An error code from the service keeps its reply, so the caller can still read msg.
    return {std::move(reply), code};
  } catch (const Platform::FormatError& error) {
    Platform::Log::Warning("guild: the reply does not read: {}", error.what());
    return {std::nullopt, EnumErrorCode::UNKNOWN};
  }
}

Platform::Task<EnumErrorCode> TamblinGuild::SendToChatServer(Net::CommonChatData data) {
  const std::string pushUrl = PushUrl();
  // The push address comes with the sign-in data and the post carries the token, so an address
  // outside the configured origins ends here with nothing sent.
  if (pushUrl.empty() || !IsOwnAddress(pushUrl)) co_return EnumErrorCode::UNKNOWN;
  Net::ChatData notice = data.chat_data;
  notice.extra_param = {.memberID = data.chat_data.extra_param.memberID,
                        .memberName = data.chat_data.extra_param.memberName};
  Network::ResponsePost response;
  try {
    response =
        co_await Network::WebRequest::Post(Combine(pushUrl, "/push/guildNotice"), Platform::ToJson(notice), Headers());
  } catch (const std::exception& error) {
    co_return EnumErrorCode::UNKNOWN;
  }
  const auto [reply, code] = CheckPacketValidation<Net::GuildNoticeRes>(response.Success, response.Text);
  co_return reply ? code : EnumErrorCode::UNKNOWN;
}

// The value becomes the whole Authorization header with nothing put in front, and replaces any
// headers held before.
void TamblinGuild::SetJWT(std::string value) {
  Platform::OrderedMap<std::string, std::string>& headers = state->headers;
  headers = {};
  headers["Authorization"] = std::move(value);
}

void TamblinGuild::SetPushUrl(std::string url) { state->pushUrl = std::move(url); }
const std::string& TamblinGuild::PushUrl() { return state->pushUrl; }
const Platform::OrderedMap<std::string, std::string>& TamblinGuild::Headers() { return state->headers; }

void TamblinGuild::RuntimeInit() {
  state->scriptableObject = GuildScriptableObject::Load();
  TamblinGuildGuildAuthEvent::RuntimeInit();
}

void TamblinGuildGuildAuthEvent::RuntimeInit() {
  if (std::exchange(state->isAuthEventInitialised, true)) return;
  Auth::TmblAuth::OnAuth->Subscribe([](const Auth::AuthData& data) {
    TamblinGuild::SetPushUrl(data.GetSpecOptionValue("guild_push_url").value_or(""));
    TamblinGuild::SetJWT(data.BearerJWT);
  });
  // The old token goes with its sign-in, so no request can act as the previous player.
  Auth::TmblAuth::OnAuthClear->Subscribe([] {
    TamblinGuild::SetPushUrl("");
    // Empties the map instead of calling SetJWT(""), which would leave an Authorization header
    // with an empty value.
    state->headers = {};
  });
}

// Defines one public method per line by pasting suffixes to the name: JoinGuild takes a
// JoinGuildReq and yields a JoinGuildRes. Kind picks the helper that runs it. Changing compiles
// only for replies whose data is CommonChatData, since it passes that data to SendToChatServer;
// the others use Operation.
#define GUILD_OPERATION(Name, Kind, Path)                                                           \
  Platform::Task<TamblinGuild::Result<Net::Name##Res>> TamblinGuild::Name(Net::Name##Req request) { \
    return Kind<Net::Name##Res>(Path, std::move(request));                                          \
  }

GUILD_OPERATION(GuildList, Operation, "guild/guildList")
GUILD_OPERATION(GuildInfo, Operation, "guild/guildInfo")
GUILD_OPERATION(GuildUserList, Operation, "guild/guildUserList")
GUILD_OPERATION(CreateGuild, Operation, "guild/createGuild")
GUILD_OPERATION(ModifyGuild, Operation, "guild/modifyGuild")
GUILD_OPERATION(SearchGuild, Operation, "guild/searchGuild")
GUILD_OPERATION(JoinGuild, Changing, "guild/joinGuild")
GUILD_OPERATION(LeaveGuild, Changing, "guild/leaveGuild")
GUILD_OPERATION(BanGuildUser, Changing, "guild/banGuildUser")
GUILD_OPERATION(AcceptJoinUser, Changing, "guild/acceptJoinUser")
GUILD_OPERATION(RejectJoinUser, Changing, "guild/rejectJoinUser")
GUILD_OPERATION(SetUserCoLeader, Operation, "guild/setUserCoLeader")
GUILD_OPERATION(SetUserNormal, Operation, "guild/setUserNormal")

#undef GUILD_OPERATION

}  // namespace Tamblin::Guild
