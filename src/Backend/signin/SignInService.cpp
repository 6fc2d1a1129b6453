/*
 * Turns a service and an account name into an account id with a signed, expiring token for it, and
 * later checks such a token. SignIn derives the id and calls Assert; Proves is the counterpart for
 * the login. Both build the audience through the same helper and use the same key and lifetime, so
 * a change to one side has to reach the other.
 */
#include "Backend/signin/SignInService.h"

#include <nlohmann/json.hpp>

#include "Backend/auth/Jwt.h"
#include "Platform/core/Json.h"
#include "Platform/services/PlatformSignIn.h"
#include "Platform/services/SocialLogin.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr int kBadRequest = 400;
constexpr size_t kMaxAccountNameBytes = 256;

// Ties a token to its service: one issued for "signin:facebook" does not match the audience
// "signin:apple", even for an equal id.
std::string Audience(std::string_view service) { return "signin:" + std::string(service); }

}  // namespace

void SignInService::AddRoutes(Routes& routes) {
  routes["POST /signin"] = [this](const Request& request) { return SignIn(request); };
}

std::string SignInService::Assert(std::string_view service, std::string_view accountId, std::int64_t nowSeconds) const {
  // Signed at 1000000, a token expires at 6184000, which is 5184000 seconds or 60 days later.
  const Json claims = {
      {"sub", accountId}, {"aud", Audience(service)}, {"iat", nowSeconds}, {"exp", nowSeconds + kAssertionSeconds}};
  return Jwt::Sign(claims.dump(), settings.signingKey);
}

bool SignInService::Proves(std::string_view assertion, std::string_view service, std::string_view accountId,
                           std::int64_t nowSeconds) const {
  const std::string audience = Audience(service);
  const std::optional<std::string> subject = Jwt::VerifiedSubject(
      assertion,
      {.key = settings.signingKey, .audience = audience, .nowSeconds = nowSeconds, .maxSeconds = kAssertionSeconds});
  // The empty id is ruled out explicitly, so an account that is not linked cannot match an empty
  // subject.
  return subject && !accountId.empty() && *subject == accountId;
}

Reply SignInService::SignIn(const Request& request) const {
  std::string service;
  std::string accountId;
  try {
    const JsonReader body = JsonReader::Parse(request.body, "request");
    service = body["service"].Text();
    const std::string& account = body["account"].Text();
    // The limit counts bytes, not characters: 256 pass and 257 are refused.
    if (account.empty() || account.size() > kMaxAccountNameBytes) body["account"].Fail("is no account name");
    // The ids are the stand-ins' own, so that an account has the same id however it is reached.
    if (service == "facebook")
      accountId = SimulatedSocialLogin::AccountIdOf(account);
    else if (service == "apple")
      accountId = SimulatedPlatformSignIn::AccountIdOf(account);
    else
      body["service"].Fail("is no sign-in service");
  } catch (const FormatError& error) {
    return Envelope(kBadRequest, kBadRequest, error.what());
  }
  const Json data = {{"user_id", accountId}, {"assertion", Assert(service, accountId, settings.now())}};
  return Envelope(200, 200, "", data.dump());
}

}  // namespace Backend
