#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Object.h"
#include "Platform/core/Task.h"
#include "Platform/services/SimulatedDialog.h"

namespace Platform {

/// What the social-login service answers to a sign-in or a graph request.
struct SocialLoginResult {
  /// Empty when there was none. A cancelled sign-in has no error text: it says so in `rawResult`.
  std::string error;
  /// The reply as the service sent it, a JSON text (or empty).
  std::string rawResult;
};

/// The token of the account that is signed in. Its text is a secret of the player's: never log it.
struct SocialAccessToken {
  std::string tokenString;
  std::string userId;
};

/// The social-login service: signs the player in to a social account, and answers questions about it by graph paths
/// such as "/me/friends". Its pictures are at `PictureHost()` + account id + "/picture".
class SocialLoginService : public Object {
public:
  /// Completes once the service's client is ready; asking again after that completes at once.
  virtual Task<> Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  /// Reports that the app came to the front, for the service's own statistics.
  virtual void ActivateApp() = 0;
  virtual Task<SocialLoginResult> LogIn(std::vector<std::string> readPermissions) = 0;
  virtual void LogOut() = 0;
  /// None unless an account is signed in.
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  /// A GET of a graph path, with its query, relative to the signed-in account.
  virtual Task<SocialLoginResult> GraphGet(std::string path) = 0;
  /// The public address that account pictures hang from, ending in "/"; empty when the installation has none.
  virtual std::string PictureHost() const = 0;
};

/// Stands in for the social-login service. A sign-in is a simulated dialog for the account `accountName`, whose id is
/// made from that name alone, so that two installations signed in to one name are one account. Once the dialog has
/// said yes, the backend's sign-in service vouches for the account, and its assertion is the access token, which the
/// game server's login checks (with no backend named, the token is a text of its own). The sign-in is kept in the data
/// folder's preferences, as the real client keeps it on the device. A test may answer in the dialog's place and make
/// graph requests fail.
class SimulatedSocialLogin : public SocialLoginService {
public:
  Task<> Initialize() override;
  bool IsInitialized() const override { return isInitialized; }
  bool IsLoggedIn() const override { return token.has_value(); }
  void ActivateApp() override { ++activationCount; }
  Task<SocialLoginResult> LogIn(std::vector<std::string> readPermissions) override;
  void LogOut() override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token; }
  Task<SocialLoginResult> GraphGet(std::string path) override;
  /// The setting "socialPictureUrl".
  std::string PictureHost() const override;

  /// The id the service gives the account of that name, the same on every device.
  static std::string AccountIdOf(std::string_view name);

  /// Whom the next sign-in signs in.
  std::string accountName = "Ferrow Player";
  /// Its short name; the first word of `accountName` when none is set.
  std::optional<std::string> shortName;
  /// When set, a sign-in ends so at once, without the dialog.
  std::optional<ServiceOutcome> answer;
  /// When set, every graph request fails with this error text.
  std::optional<std::string> graphError;
  /// Initialisation completes after this many frames, as a real client's does some time later.
  int initializeFrames = 1;

  int initializeCount = 0;
  int loginCount = 0;
  int activationCount = 0;
  std::vector<std::string> grantedPermissions;
  std::vector<std::string> graphRequests;

private:
  void Restore();

  bool isInitialized = false;
  std::optional<SocialAccessToken> token;
  /// The name that the kept sign-in is for.
  std::string signedInName;
};

namespace SocialLogin {

/// The installed service, or a stand-in.
SocialLoginService& Service();
void Install(std::unique_ptr<SocialLoginService> service);
/// Installs a stand-in, which lasts until shutdown or the next `Install`.
SimulatedSocialLogin& Simulate();

}  // namespace SocialLogin
}  // namespace Platform
