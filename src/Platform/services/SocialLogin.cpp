/*
 * Simulates a social account and holds the social-login service in use. Initialize restores a
 * sign-in kept in the preferences, LogIn replaces it once the dialog and the backend have agreed,
 * and LogOut erases it from memory and from the preferences. GraphGet answers from the name, token
 * and permissions held in memory. The methods that wait hold a reference to the service and test
 * it afterwards, since installing another service destroys this one.
 */
#include "Platform/services/SocialLogin.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "Platform/core/Json.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/core/Wait.h"
#include "Platform/services/SimulatedSignIn.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<SocialLoginService>> service;
/// A social account is about people.
constexpr std::string_view kPictogram = "emoji/👥";

// The sign-in that the stand-in keeps on the device, like the real client.
constexpr std::string_view kAccountKey = "SimulatedSocialLogin_Account";
constexpr std::string_view kTokenKey = "SimulatedSocialLogin_Token";

std::string NewTokenText() {
  std::random_device entropy;
  std::string text = "simulated-";
  // Each draw is padded to eight hex digits, so four of them give 32 digits and a text of 42
  // characters with the prefix.
  for (int i = 0; i < 4; ++i) text += fmt::format("{:08x}", entropy());
  return text;
}

std::string ObjectText(const std::vector<std::pair<std::string_view, std::string>>& members) {
  JsonWriter json;
  // Starting from an empty object makes an empty member list still come out as a JSON object.
  json.SetEmptyObject();
  for (const auto& [key, value] : members) json[key].SetText(value);
  return json.Dump();
}

}  // namespace

Task<> SimulatedSocialLogin::Initialize() {
  ++initializeCount;
  if (!isInitialized) {
    const Ref<SimulatedSocialLogin> self = this;
    for (int frame = 0; frame < initializeFrames; ++frame) co_await NextFrame();
    // Overlapping calls each wait out their own frames. The first to finish restores the sign-in;
    // the others stop here, so that they don't restore again over a later LogIn or LogOut.
    if (!self || self->isInitialized) co_return;
    self->Restore();
    self->isInitialized = true;
  }
}

void SimulatedSocialLogin::Restore() {
  // A sign-in needs both its name and its token; with either missing, the service stays signed
  // out.
  if (!Preferences::HasKey(kAccountKey) || !Preferences::HasKey(kTokenKey)) return;
  signedInName = Preferences::GetString(kAccountKey);
  token = SocialAccessToken{.tokenString = Preferences::GetString(kTokenKey), .userId = AccountIdOf(signedInName)};
}

Task<SocialLoginResult> SimulatedSocialLogin::LogIn(std::vector<std::string> readPermissions) {
  ++loginCount;
  const Ref<SimulatedSocialLogin> self = this;
  const ServiceOutcome outcome = answer ? *answer
                                        : co_await SimulatedDialog::Show("Simulated_SocialLogin_Title",
                                                                         "Simulated_SocialLogin_Message", kPictogram);
  // Cancelling fills only rawResult and leaves the error empty, so a caller that tests the error
  // alone would take it for a success.
  if (outcome == ServiceOutcome::Cancelled) co_return SocialLoginResult{.rawResult = R"({"cancelled":true})"};
  if (outcome == ServiceOutcome::Failed || !self)
    co_return SocialLoginResult{.error = "the sign-in failed", .rawResult = R"({"error":"the sign-in failed"})"};

  // The backend's sign-in service vouches for the account, and its assertion is the token that the game shows it.
  const std::string name = self->accountName;
  const SignInAssertion vouched = co_await AskForAssertion("facebook", name);
  // The service may also go during this second wait, and the lines below write to its members. An
  // earlier sign-in is untouched up to this point.
  if (vouched.error || !self)
    co_return SocialLoginResult{.error = "the sign-in failed", .rawResult = R"({"error":"the sign-in failed"})"};

  // The list is joined before it is moved into the service below, as the reply still needs its
  // text.
  const std::string granted = Text::Join(readPermissions, ",");
  self->signedInName = name;
  // With no backend named, both fields come back empty: the token is then random text, new at each
  // sign-in, while the id follows from the name and stays the same.
  self->token = SocialAccessToken{.tokenString = vouched.assertion.empty() ? NewTokenText() : vouched.assertion,
                                  .userId = vouched.userId.empty() ? AccountIdOf(name) : vouched.userId};
  self->grantedPermissions = std::move(readPermissions);
  Preferences::SetString(kAccountKey, self->signedInName);
  Preferences::SetString(kTokenKey, self->token->tokenString);
  Preferences::Flush();
  co_return SocialLoginResult{.rawResult =
                                  ObjectText({{"user_id", self->token->userId}, {"granted_permissions", granted}})};
}

void SimulatedSocialLogin::LogOut() {
  // Memory and preferences are cleared together; a key left behind could let a later Initialize
  // bring the account back.
  token.reset();
  signedInName.clear();
  grantedPermissions.clear();
  Preferences::DeleteKey(kAccountKey);
  Preferences::DeleteKey(kTokenKey);
  Preferences::Flush();
}

Task<SocialLoginResult> SimulatedSocialLogin::GraphGet(std::string path) {
  // The path is recorded before any check, so requests that fail are listed too.
  graphRequests.push_back(path);
  const Ref<SimulatedSocialLogin> self = this;
  // The real service answers over the network, never inside the call.
  co_await NextFrame();
  if (!self) co_return SocialLoginResult{.error = "the service has gone"};
  // A preset error wins over the signed-in check. Both are made after the wait, so a LogOut during
  // that frame makes the request fail.
  if (self->graphError) co_return SocialLoginResult{.error = *self->graphError};
  if (!self->token) co_return SocialLoginResult{.error = "no account is signed in"};

  // The query is cut off before matching: "/me/friends?limit=5" becomes "/me/friends". Without a
  // question mark, find returns npos and the whole path is kept. The view points into path, which
  // lives as long as the coroutine.
  const std::string_view route = std::string_view(path).substr(0, path.find('?'));
  if (route == "/me/friends") co_return SocialLoginResult{.rawResult = R"({"data":[]})"};
  if (route == "/me/permissions") {
    JsonWriter json;
    JsonWriter list = json["data"];
    list.SetEmptyArray();
    // A copy is edited, so the profile permission added below shows in the reply but not in
    // grantedPermissions.
    std::vector<std::string> granted = self->grantedPermissions;
    // The profile permission is listed even if it was not requested, and is not added twice if it
    // was.
    if (std::ranges::find(granted, "public_profile") == granted.end())
      granted.insert(granted.begin(), "public_profile");
    for (const std::string& permission : granted) {
      JsonWriter entry = list.Append();
      entry["permission"].SetText(permission);
      entry["status"].SetText("granted");
    }
    co_return SocialLoginResult{.rawResult = json.Dump()};
  }
  if (route == "/me") {
    const std::vector<std::string> words = Text::Split(self->signedInName, ' ', Text::Empties::Skip);
    // A name that is empty or all spaces has no words, and front() on an empty vector is
    // undefined.
    const std::string firstWord = words.empty() ? std::string() : words.front();
    co_return SocialLoginResult{.rawResult = ObjectText({{"id", self->token->userId},
                                                         {"name", self->signedInName},
                                                         {"short_name", self->shortName.value_or(firstWord)}})};
  }
  co_return SocialLoginResult{.error = "unknown graph path"};
}

std::string SimulatedSocialLogin::PictureHost() const { return Settings::GetString("socialPictureUrl"); }

std::string SimulatedSocialLogin::AccountIdOf(std::string_view name) {
  // FNV-1a: the same name gives the same id in every process and on every machine.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    // The product wraps modulo 2 to the 64th, which is well defined for unsigned integers and part
    // of the hash.
    hash *= 1099511628211ULL;
  }
  constexpr std::uint64_t kDigits = 1'000'000'000'000'000ULL;
  // The remainder lies between 0 and 8999999999999999, so adding kDigits always gives 16 digits
  // with no leading zero. An empty name leaves the starting hash, whose remainder 7981039346656037
  // becomes "8981039346656037".
  return std::to_string(kDigits + hash % (9 * kDigits));
}

SocialLoginService& SocialLogin::Service() {
  if (!*service) *service = std::make_unique<SimulatedSocialLogin>();
  return **service;
}

void SocialLogin::Install(std::unique_ptr<SocialLoginService> installed) { *service = std::move(installed); }

SimulatedSocialLogin& SocialLogin::Simulate() {
  Install(std::make_unique<SimulatedSocialLogin>());
  // The cast holds because the line above has just installed this very type. The reference ends
  // with the next Install, which destroys the object.
  return static_cast<SimulatedSocialLogin&>(**service);
}

}  // namespace Platform
