#include "Backend/auth/AuthService.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <chrono>

#include "Platform/core/Json.h"
#include "Platform/core/Record.h"
#include "Platform/storage/Settings.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kUnavailable = 503;
constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kHeader = R"({"alg":"HS256","typ":"JWT"})";

std::string Base64Url(std::string_view bytes) {
  std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  encoded.resize(length);
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return encoded;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string padded(text);
  for (char& c : padded) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (padded.size() % 4) padded += '=';
  std::string decoded(3 * padded.size() / 4, '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
  if (length < 0) return std::nullopt;
  decoded.resize(length - (padded.size() - text.size()));
  return decoded;
}

std::string Signature(std::string_view signedPart) {
  const std::string key = Settings::GetString("authSigningKey");
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), digest, &length);
  return Base64Url(std::string_view(reinterpret_cast<const char*>(digest), length));
}

bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Reply Failure(int code, std::string_view message) {
  return {.status = code, .body = fmt::format(R"({{"code":{},"msg":{},"data":null}})", code, ToJson(message))};
}

}  // namespace

void AuthService::AddRoutes(Routes& routes) {
  routes["POST /auth"] = [this](const Request& request) { return Exchange(request); };
}

std::string AuthService::Sign(std::int64_t uid, std::int64_t nowSeconds) const {
  JsonWriter claims;
  claims["sub"].SetText(std::to_string(uid));
  claims["app_id"].SetInteger(static_cast<std::int64_t>(Settings::GetNumber("authAppId")));
  claims["iat"].SetInteger(nowSeconds);
  claims["exp"].SetInteger(nowSeconds + static_cast<std::int64_t>(Settings::GetNumber("authTokenSeconds")));
  const std::string signedPart = Base64Url(kHeader) + '.' + Base64Url(claims.Dump());
  return signedPart + '.' + Signature(signedPart);
}

std::optional<std::int64_t> AuthService::Verify(std::string_view token, std::int64_t nowSeconds) const {
  // With no key anybody could sign.
  if (Settings::GetString("authSigningKey").empty()) return std::nullopt;
  if (token.starts_with(kBearer)) token.remove_prefix(kBearer.size());
  const size_t lastDot = token.rfind('.');
  if (lastDot == std::string_view::npos) return std::nullopt;
  const std::string_view signedPart = token.substr(0, lastDot);
  if (!SameSecret(Signature(signedPart), token.substr(lastDot + 1))) return std::nullopt;
  const size_t firstDot = signedPart.find('.');
  if (firstDot == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> payload = FromBase64Url(signedPart.substr(firstDot + 1));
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
  if (Settings::GetString("authSigningKey").empty() || Settings::GetString("authAppToken").empty())
    return Failure(kUnavailable, "the service is not configured");
  std::int64_t uid = 0;
  try {
    const JsonReader body = JsonReader::Parse(request.body, "request");
    if (!SameSecret(body["token"].Text(), Settings::GetString("authAppToken")))
      return Failure(kUnauthorized, "unknown app token");
    uid = body["extra_param"]["uid"].Integer(1);
  } catch (const FormatError& error) {
    return Failure(kBadRequest, error.what());
  }

  JsonWriter reply;
  reply["code"].SetInteger(200);
  reply["msg"].SetText("");
  JsonWriter data = reply["data"];
  data["app_id"].SetInteger(static_cast<std::int64_t>(Settings::GetNumber("authAppId")));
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
      {"guild_push_url", serverUrl + "/guild/push"},
  };
  for (const auto& [id, value] : served) {
    JsonWriter option = options.Append();
    option["option_id"].SetText(id);
    option["option_value"].SetText(value);
  }
  return {.body = reply.Dump()};
}

}  // namespace Backend
