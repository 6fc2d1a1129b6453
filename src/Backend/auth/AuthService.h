#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Backend/Routes.h"

namespace Backend {

/// Exchanges the app token and a user id for a signed access token that expires, and hands out the options that the
/// chat and guild clients connect with. No token or key is ever written to the log.
class AuthService {
public:
  struct Settings {
    /// The app token that the game presents ("authAppToken").
    std::string appToken;
    /// Signs the tokens handed out ("authSigningKey").
    std::string signingKey;
    /// How long a token lasts ("authTokenSeconds").
    std::int64_t tokenSeconds = 0;
    /// The app id of the reply and the token ("authAppId").
    std::int64_t appId = 0;

    /// From the settings; call it on the main thread, as handlers run on the server's own.
    static Settings FromSettings();
  };

  explicit AuthService(Settings settings = Settings::FromSettings());

  void AddRoutes(Routes& routes);

  /// The user id of a token that this service signed and that has not expired, with or without "Bearer ".
  std::optional<std::int64_t> Verify(std::string_view token, std::int64_t nowSeconds) const;

  /// Signs a token for `uid`, valid from `nowSeconds` for the configured lifetime.
  std::string Sign(std::int64_t uid, std::int64_t nowSeconds) const;

private:
  Reply Exchange(const Request& request) const;

  const Settings settings;
};

}  // namespace Backend
