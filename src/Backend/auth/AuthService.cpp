#include "Backend/auth/AuthService.h"

#include <fmt/format.h>
#include <chrono>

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
std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Reply Failure(int code, std::string_view message) {
  return {.status = code, .body = fmt::format(R"({{"code":{},"msg":{},"data":null}})", code, ToJson(message))};
}

}  // namespace

AuthService::Settings AuthService::Settings::FromSettings() {
  using Platform::Settings::GetNumber;
  using Platform::Settings::GetString;
  return {.appToken = GetString("authAppToken"),
          .signingKey = GetString("authSigningKey"),
          .tokenSeconds = static_cast<std::int64_t>(GetNumber("authTokenSeconds")),
          .appId = static_cast<std::int64_t>(GetNumber("authAppId"))};
}

AuthService::AuthService(Settings settings) : settings(std::move(settings)) {}

void AuthService::AddRoutes(Routes& routes) {
  routes["POST /auth"] = [this](const Request& request) { return Exchange(request); };
}

std::string AuthService::Sign(std::int64_t uid, std::int64_t nowSeconds) const {
  JsonWriter claims;
  claims["sub"].SetText(std::to_string(uid));
  claims["app_id"].SetInteger(settings.appId);
  claims["iat"].SetInteger(nowSeconds);
  claims["exp"].SetInteger(nowSeconds + settings.tokenSeconds);
  return Jwt::Sign(claims.Dump(), settings.signingKey);
}

std::optional<std::int64_t> AuthService::Verify(std::string_view token, std::int64_t nowSeconds) const {
  const std::optional<std::string> payload = Jwt::VerifiedClaims(token, settings.signingKey);
  if (!payload) return std::nullopt;
  try {
    const JsonReader claims = JsonReader::Parse(*payload, "token");
    if (claims["exp"].Integer() <= nowSeconds) return std::nullopt;
    return std::stoll(claims["sub"].Text());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Reply AuthService::Exchange(const Request& request) const {
  // Without both secrets an empty token would pass, or tokens anybody can sign would be handed out.
  if (settings.signingKey.empty() || settings.appToken.empty())
    return Failure(kUnavailable, "the service is not configured");
  std::int64_t uid = 0;
  try {
    const JsonReader body = JsonReader::Parse(request.body, "request");
    if (!Jwt::SameSecret(body["token"].Text(), settings.appToken)) return Failure(kUnauthorized, "unknown app token");
    uid = body["extra_param"]["uid"].Integer(1);
  } catch (const FormatError& error) {
    return Failure(kBadRequest, error.what());
  }

  JsonWriter reply;
  reply["code"].SetInteger(200);
  reply["msg"].SetText("");
  JsonWriter data = reply["data"];
  data["app_id"].SetInteger(settings.appId);
  data["jwt"].SetText(Sign(uid, NowSeconds()));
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
