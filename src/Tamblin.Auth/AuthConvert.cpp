/*
 * Builds the request body and addresses of the token exchange and reads its reply. CreateAuthData
 * turns the reply into an AuthData, passing each option through TextOf and, for address options,
 * through IsAllowedAddress.
 */
#include "Tamblin.Auth/AuthConvert.h"

#include "Platform/core/Json.h"
#include "Platform/core/Log.h"

namespace Tamblin::Auth {

using namespace Platform;

namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kAddressSuffix = "_url";

// For a text that is empty or all separators the search gives npos, and npos + 1 wraps to 0, so
// the whole text is erased.
void TrimEnd(std::string& text) { text.erase(text.find_last_not_of(kSeparators) + 1); }

std::string_view TrimStart(std::string_view text) {
  const size_t first = text.find_first_not_of(kSeparators);
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// A missing key and a null are both absent; a value that is not text is kept as its JSON, so the
// number 5 becomes "5".
std::optional<std::string> TextOf(const JsonReader& record, std::string_view key) {
  const std::optional<JsonReader> value = record.Find(key);
  if (!value || value->IsNull()) return std::nullopt;
  return value->IsText() ? value->Text() : value->Dump();
}

// The host must be followed by the end, a colon or a slash; without that test "localhostx" would
// pass as "localhost".
bool IsLoopbackHost(std::string_view rest) {
  for (const std::string_view host : {"127.0.0.1", "localhost", "[::1]"})
    if (rest.starts_with(host) && (rest.size() == host.size() || rest[host.size()] == ':' || rest[host.size()] == '/'))
      return true;
  return false;
}

/// Secure schemes anywhere, plain ones for this machine only: the same rule the HTTP client keeps.
bool IsAllowedAddress(std::string_view address) {
  for (const std::string_view scheme : {"https://", "wss://"})
    if (address.starts_with(scheme) && address.size() > scheme.size()) return true;
  for (const std::string_view scheme : {"http://", "ws://"})
    if (address.starts_with(scheme)) return IsLoopbackHost(address.substr(scheme.size()));
  return false;
}

}  // namespace

// "a/", "/b" and "c/" give "a/b/c/". An absent or empty part in the middle vanishes, because the
// next round trims the slash it left; as the last part it leaves a trailing slash.
std::string AuthConvert::CombineUri(const std::vector<std::optional<std::string>>& parts) {
  if (parts.empty()) return "";
  std::string combined = parts.front().value_or("");
  TrimEnd(combined);
  for (size_t i = 1; i < parts.size(); ++i) {
    TrimEnd(combined);
    combined += '/';
    combined += TrimStart(parts[i].value_or(""));
  }
  return combined;
}

std::string AuthConvert::CreateAuthParamJson(const std::string& token, std::int64_t uid) {
  JsonWriter body;
  body["token"].SetText(token);
  body["extra_param"]["uid"].SetInteger(uid);
  return body.Dump();
}

std::optional<AuthData> AuthConvert::CreateAuthData(const std::string& json) {
  try {
    const JsonReader reply = JsonReader::Parse(json, "auth reply");
    const JsonReader data = reply["data"];
    const int appId = static_cast<int>(data["app_id"].Integer(INT32_MIN, INT32_MAX));
    const std::optional<JsonReader> jwt = data.Find("jwt");
    if (!jwt || jwt->IsNull()) return std::nullopt;
    const std::optional<JsonReader> specOption = data.Find("spec_option");
    if (!specOption || !specOption->IsArray()) return std::nullopt;

    // A bad option is skipped alone and does not spoil the reply. Of several accepted options with
    // the same id, the last wins.
    auto options = std::make_shared<AuthData::Options>();
    for (const JsonReader& element : specOption->Elements()) {
      const std::optional<std::string> id = TextOf(element, "option_id");
      const std::optional<std::string> value = TextOf(element, "option_value");
      if (!id || !value) continue;
      if (id->ends_with(kAddressSuffix) && !IsAllowedAddress(*value)) {
        Log::Warning("The authentication service's option {} is not an address the game may use", *id);
        continue;
      }
      (*options)[*id] = *value;
    }
    return AuthData(appId, jwt->Text(), std::move(options));
  } catch (const std::exception&) {
    // A reply that fails to parse ends like one without a token, so callers have one failure to
    // test for.
    return std::nullopt;
  }
}

}  // namespace Tamblin::Auth
