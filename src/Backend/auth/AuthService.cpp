/*
 * Trades the app token and a game server login token for a signed access token, and checks such
 * tokens when they come back. Exchange answers the route and has Sign put the user, audience and
 * times into the claims; Verify leaves signature, audience and lifetime to the Jwt functions and
 * then asks whether the player exists. Both sides read the same settings, so a changed key or a
 * shortened lifetime can turn away tokens already handed out. The route handler captures `this`,
 * so the service must outlive the routes.
 */
#include "Backend/auth/AuthService.h"

#include <fmt/format.h>

#include "Backend/auth/Jwt.h"
#include "Platform/core/Json.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Settings.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kUnavailable = 503;
/// What the tokens of this service say they are for, so that no other service's token passes here.
constexpr std::string_view kAudience = "auth";
/// User ids stay below this, as the game server gives them.
constexpr std::int64_t kUidLimit = 10'000'000;

Reply Failure(int code, std::string_view message) { return Envelope(code, code, message); }

}  // namespace

AuthService::Settings AuthService::Settings::FromSettings() {
  using Platform::Settings::GetNumber;
  using Platform::Settings::GetString;
  // `signingKey` and `now` are not named here and keep their defaults, an empty key and the system
  // clock. Until a key is filled in, Exchange answers 503 and Verify accepts nothing.
  return {.appToken = GetString("authAppToken"),
          .tokenSeconds = static_cast<std::int64_t>(GetNumber("authTokenSeconds")),
          .appId = static_cast<std::int64_t>(GetNumber("authAppId"))};
}

AuthService::AuthService(Settings settings, Players players)
    : settings(std::move(settings)), players(std::move(players)) {}

void AuthService::AddRoutes(Routes& routes) {
  routes["POST /auth"] = [this](const Request& request) { return Exchange(request); };
}

std::string AuthService::Sign(std::int64_t uid, std::int64_t nowSeconds) const {
  JsonWriter claims;
  claims["sub"].SetText(std::to_string(uid));
  claims["aud"].SetText(kAudience);
  claims["app_id"].SetInteger(settings.appId);
  claims["iat"].SetInteger(nowSeconds);
  claims["exp"].SetInteger(nowSeconds + settings.tokenSeconds);
  return Jwt::Sign(claims.Dump(), settings.signingKey);
}

// A token signed at 1000 for 3600 seconds expires at 4600: it passes from 1000 through 4599 and
// fails at 4600. At 999 it fails too, as 4600 lies beyond 999 + 3600, so `nowSeconds` has to agree
// with the clock that signed.
std::optional<std::int64_t> AuthService::Verify(std::string_view token, std::int64_t nowSeconds) const {
  if (!players.exists) return std::nullopt;
  const std::optional<std::int64_t> uid = Jwt::VerifiedUser(token,
                                                            {.key = settings.signingKey,
                                                             .audience = kAudience,
                                                             .nowSeconds = nowSeconds,
                                                             .maxSeconds = settings.tokenSeconds},
                                                            kUidLimit);
  // Asked on each call, so the token of a player who has been deleted stops counting before it
  // expires.
  if (!uid || !players.exists(*uid)) return std::nullopt;
  return uid;
}

Reply AuthService::Exchange(const Request& request) const {
  // Without both secrets an empty token would pass, or tokens anybody can sign would be handed out.
  if (settings.signingKey.empty() || settings.appToken.empty() || !players.ofLoginToken)
    return Failure(kUnavailable, "the service is not configured");
  std::int64_t uid = 0;
  try {
    const JsonReader body = JsonReader::Parse(request.body, "request");
    // Compared before the user id is read, so a caller with the wrong app token gets 401 even when
    // the id is malformed too.
    if (!Jwt::SameSecret(body["token"].Text(), settings.appToken)) return Failure(kUnauthorized, "unknown app token");
    uid = body["extra_param"]["uid"].Integer(1);
  } catch (const FormatError& error) {
    return Failure(kBadRequest, error.what());
  }
  const auto proof = request.headers.find("authorization");
  if (proof == request.headers.end()) return Failure(kUnauthorized, "the user id is not proven");
  // A login token that belongs to nobody gives an empty optional, which differs from every id, so
  // it is refused just like another player's.
  if (players.ofLoginToken(proof->second) != uid) return Failure(kUnauthorized, "the login token is not this user's");

  JsonWriter reply;
  reply["code"].SetInteger(200);
  reply["msg"].SetText("");
  JsonWriter data = reply["data"];
  data["app_id"].SetInteger(settings.appId);
  data["jwt"].SetText(Sign(uid, settings.now()));
  JsonWriter options = data["spec_option"];
  options.SetEmptyArray();
  // The options point back at this backend, as the caller reached it.
  const auto host = request.headers.find("host");
  const std::string address = host == request.headers.end() ? "127.0.0.1" : host->second;
  const std::string serverUrl = "http://" + address;
  const std::string webSocketUrl = "ws://" + address;
  const std::pair<const char*, std::string> served[] = {
      {"chat_guild_wss_url", webSocketUrl + "/chat/guild"},
      {"chat_global_wss_url", webSocketUrl + "/chat/global"},
      {"guild_push_url", serverUrl},
  };
  for (const auto& [id, value] : served) {
    JsonWriter option = options.Append();
    option["option_id"].SetText(id);
    option["option_value"].SetText(value);
  }
  return {.body = reply.Dump()};
}

}  // namespace Backend
