#include "Platform/services/PlatformSignIn.h"

#include <fmt/format.h>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

ProcessState<std::unique_ptr<PlatformSignInService>> service;
/// The device's own account is about the device.
constexpr std::string_view kPictogram = "emoji/📱";

}  // namespace

Task<PlatformSignInResult> SimulatedPlatformSignIn::SignIn() {
  ++signInCount;
  const Ref<SimulatedPlatformSignIn> self = this;
  const ServiceOutcome outcome = answer
                                     ? *answer
                                     : co_await SimulatedDialog::Show("Simulated_PlatformSignIn_Title",
                                                                      "Simulated_PlatformSignIn_Message", kPictogram);
  if (!self) co_return PlatformSignInResult{.error = "the service has gone"};
  if (outcome == ServiceOutcome::Cancelled) co_return PlatformSignInResult{.error = "the sign-in was cancelled"};
  if (outcome == ServiceOutcome::Failed) co_return PlatformSignInResult{.error = "the sign-in failed"};
  co_return PlatformSignInResult{.userId = AccountIdOf(self->accountName)};
}

std::string SimulatedPlatformSignIn::AccountIdOf(std::string_view name) {
  // FNV-1a: the same name gives the same id in every process and on every machine. The prefix keeps it apart from the
  // ids of the social service.
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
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
