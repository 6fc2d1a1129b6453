#pragma once

#include <optional>
#include <string>

#include "Platform/core/Task.h"

namespace Platform {

/// What the backend's simulated sign-in service says of an account that a simulated dialog signed in.
struct SignInAssertion {
  /// The account's id at the service; empty without an answer.
  std::string userId;
  /// The service's signed word that the account signed in, which the game server's login checks. A secret of the
  /// player's: never log it.
  std::string assertion;
  /// Why there is no answer, when one was asked for and none came.
  std::optional<std::string> error;
};

/// Asks the sign-in service of the backend that the setting "signInUrl" names, or else "serverUrl" ("signin" there), to
/// vouch for `account` of `service` ("facebook" or "apple"). With no backend named it asks nobody and answers nothing,
/// as when playing alone.
Task<SignInAssertion> AskForAssertion(std::string service, std::string account);

}  // namespace Platform
