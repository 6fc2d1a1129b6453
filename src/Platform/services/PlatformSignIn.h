#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/core/Object.h"
#include "Platform/core/Task.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {

/// What a sign-in with the platform's own account ends with: the account's user id, or an error. A cancelled sign-in
/// is an error too, for the game treats both alike.
struct PlatformSignInResult {
  std::optional<std::string> error;
  /// Empty unless the sign-in succeeded. It names the account to the game server.
  std::string userId;
};

/// The platform's account service (the account that the device itself is signed in to), through which a player can
/// keep their progress without a social account. The service keeps no session of the game's: signing out is the game
/// forgetting the id.
class PlatformSignInService : public Object {
public:
  virtual Task<PlatformSignInResult> SignIn() = 0;
  /// The service's proof that the account `userId` signed in on this device, which the game server's login checks;
  /// empty when there is none. A secret of the player's: never log it.
  virtual std::string AssertionOf(std::string_view userId) const = 0;
};

/// Stands in for the platform's account service. A sign-in is a simulated dialog for the account `accountName`, whose
/// id is made from that name alone, so that two installations signed in to one name are one account. Once the dialog
/// has said yes, the backend's sign-in service vouches for the account; its assertion is kept in the data folder's
/// preferences, as the platform keeps its credentials on the device. A test may answer in the dialog's place.
class SimulatedPlatformSignIn : public PlatformSignInService {
public:
  Task<PlatformSignInResult> SignIn() override;
  std::string AssertionOf(std::string_view userId) const override;

  /// The id the service gives the account of that name, the same on every device.
  static std::string AccountIdOf(std::string_view name);

  /// Whom the next sign-in signs in.
  std::string accountName = "Ferrow Player";
  /// When set, a sign-in ends so at once, without the dialog.
  std::optional<ServiceOutcome> answer;
  int signInCount = 0;
};

namespace PlatformSignIn {

/// The installed service, or a stand-in.
PlatformSignInService& Service();
void Install(std::unique_ptr<PlatformSignInService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedPlatformSignIn& Simulate();

}  // namespace PlatformSignIn
}  // namespace Platform
