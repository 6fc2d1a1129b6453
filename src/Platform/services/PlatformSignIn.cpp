/*
 * Signs the player in to a simulated platform account and holds the service instance in use. A
 * sign-in takes its outcome from a preset answer or a dialog, asks the backend to vouch for the
 * account, then stores the id and assertion in the preferences, where AssertionOf reads them back.
 * Installing another service destroys the old one, even while its sign-in is waiting.
 */
#include "Platform/services/PlatformSignIn.h"

#include <fmt/format.h>

#include "Platform/core/ProcessState.h"
#include "Platform/services/SimulatedSignIn.h"
#include "Platform/storage/Preferences.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<PlatformSignInService>> service;
/// The device's own account is about the device.
constexpr std::string_view kPictogram = "emoji/📱";
/// The assertion of the account last signed in, and whose it is.
constexpr std::string_view kAssertionKey = "SimulatedPlatformSignIn_Assertion";
constexpr std::string_view kAssertedIdKey = "SimulatedPlatformSignIn_AssertedId";

}  // namespace

Task<PlatformSignInResult> SimulatedPlatformSignIn::SignIn() {
  ++signInCount;
  // A service replaced during the dialog is destroyed, so the members may be read after the wait
  // only through this reference, once it has been tested.
  const Ref<SimulatedPlatformSignIn> self = this;
  const ServiceOutcome outcome = answer
                                     ? *answer
                                     : co_await SimulatedDialog::Show("Simulated_PlatformSignIn_Title",
                                                                      "Simulated_PlatformSignIn_Message", kPictogram);
  if (!self) co_return PlatformSignInResult{.error = "the service has gone"};
  if (outcome == ServiceOutcome::Cancelled) co_return PlatformSignInResult{.error = "the sign-in was cancelled"};
  if (outcome == ServiceOutcome::Failed) co_return PlatformSignInResult{.error = "the sign-in failed"};
  // The name is copied before the second wait. From here on only locals and the preferences are
  // used, so self needs no second test.
  const std::string name = self->accountName;
  const SignInAssertion vouched = co_await AskForAssertion("apple", name);
  if (vouched.error) co_return PlatformSignInResult{.error = "the sign-in failed"};
  // No error and no id is what AskForAssertion gives when no backend is named; the id is then made
  // from the name.
  const std::string userId = vouched.userId.empty() ? AccountIdOf(name) : vouched.userId;
  Preferences::SetString(kAssertedIdKey, userId);
  Preferences::SetString(kAssertionKey, vouched.assertion);
  Preferences::Flush();
  co_return PlatformSignInResult{.userId = userId};
}

std::string SimulatedPlatformSignIn::AssertionOf(std::string_view userId) const {
  // One pair of id and assertion is kept, so an account signed in earlier gets an empty answer
  // once another has replaced it.
  if (userId.empty() || Preferences::GetString(kAssertedIdKey) != userId) return {};
  return Preferences::GetString(kAssertionKey);
}

std::string SimulatedPlatformSignIn::AccountIdOf(std::string_view name) {
  // FNV-1a: the same name gives the same id in every process and on every machine. The prefix keeps it apart from the
  // ids of the social service.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    // Without the cast, a signed char above 127 would be sign-extended and change the hash's upper
    // bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  // Zero padding keeps each id at 19 characters: an empty name leaves the starting hash and gives
  // "001cbf29ce484222325".
  return fmt::format("001{:016x}", hash);
}

PlatformSignInService& PlatformSignIn::Service() {
  if (!*service) *service = std::make_unique<SimulatedPlatformSignIn>();
  return **service;
}

void PlatformSignIn::Install(std::unique_ptr<PlatformSignInService> installed) { *service = std::move(installed); }

SimulatedPlatformSignIn& PlatformSignIn::Simulate() {
  Install(std::make_unique<SimulatedPlatformSignIn>());
  return static_cast<SimulatedPlatformSignIn&>(**service);
}

}  // namespace Platform
