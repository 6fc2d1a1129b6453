/*
 * Asks the configured backend over HTTP to vouch for an account, and turns its JSON reply into an
 * id and an assertion, or an error.
 */
#include "Platform/services/SimulatedSignIn.h"

#include "Platform/core/Json.h"
#include "Platform/net/Http.h"
#include "Platform/storage/Settings.h"

namespace Platform {
namespace {

// 16 << 10 is 16384 bytes.
constexpr size_t kMaxReplyBytes = 16 << 10;
constexpr float kTimeoutSeconds = 10;

}  // namespace

Task<SignInAssertion> AskForAssertion(std::string service, std::string account) {
  std::string server = Settings::GetString("signInUrl");
  if (server.empty()) server = Settings::GetString("serverUrl");
  // This result has no error either, which lets callers tell playing alone from a failed request
  // and make up their own id.
  if (server.empty()) co_return SignInAssertion{};
  JsonWriter body;
  body["service"].SetText(service);
  body["account"].SetText(account);
  // The path is appended without a separator, so the setting has to end in a slash.
  HttpRequest request{.method = "POST", .url = server + "signin", .body = body.Dump()};
  request.headers["Content-Type"] = "application/json";
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxReplyBytes = kMaxReplyBytes;
  const HttpResponse reply = co_await Http::Send(std::move(request));
  if (!reply.IsSuccess()) co_return SignInAssertion{.error = "the sign-in service did not answer"};
  // A malformed reply is reported through the error field, so callers need not catch FormatError.
  try {
    const JsonReader data = JsonReader::Parse(reply.body, "sign-in service")["data"];
    co_return SignInAssertion{.userId = data["user_id"].Text(), .assertion = data["assertion"].Text()};
  } catch (const FormatError& fault) {
    co_return SignInAssertion{.error = fault.what()};
  }
}

}  // namespace Platform
