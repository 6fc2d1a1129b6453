#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Backend/Routes.h"

namespace Backend {

/// The simulated sign-in services of the social account and of the platform's account. The game's simulated dialog
/// decides whether a sign-in succeeds; once it has, the game asks here for the account that the dialog named and gets
/// its id with a signed assertion of it, which the game server's login checks, so that naming an id proves nothing.
/// Like a real service after its own password check, it vouches for the account that it is asked for.
class SignInService {
public:
  struct Settings {
    /// Signs the assertions; the server puts its data folder's own (`SigningKey`) in place of an empty one.
    std::string signingKey;
    /// Unix seconds; the game server's clock, so that tests may move both.
    std::function<std::int64_t()> now = SystemNow;
  };

  /// An assertion lasts as long as a real service's long-lived token.
  static constexpr std::int64_t kAssertionSeconds = 60 * 24 * 60 * 60;

  explicit SignInService(Settings settings) : settings(std::move(settings)) {}

  void AddRoutes(Routes& routes);

  /// Whether `assertion` is one that this service signed, in force, for account `accountId` of `service` ("facebook"
  /// or "apple").
  bool Proves(std::string_view assertion, std::string_view service, std::string_view accountId,
              std::int64_t nowSeconds) const;

  /// The assertion that `accountId` of `service` signed in at `nowSeconds`.
  std::string Assert(std::string_view service, std::string_view accountId, std::int64_t nowSeconds) const;

private:
  Reply SignIn(const Request& request) const;

  const Settings settings;
};

}  // namespace Backend
