#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Backend/Routes.h"

namespace Backend {

/// Exchanges the app token and a user id for a signed access token that expires, and hands out the options that the
/// chat and guild clients connect with. The caller proves the user id with the game server's login token for it, in
/// the "Authorization" header; the app token alone gets nothing. No token or key is ever written to the log.
class AuthService {
public:
  struct Settings {
    /// The app token that the game presents ("authAppToken").
    std::string appToken;
    /// Signs the tokens handed out; the server puts its data folder's own (`SigningKey`) in place of an empty one.
    std::string signingKey;
    /// How long a token lasts ("authTokenSeconds").
    std::int64_t tokenSeconds = 0;
    /// The app id of the reply and the token ("authAppId").
    std::int64_t appId = 0;
    /// Unix seconds at which a token is signed; the services that check it keep the same clock.
    std::function<std::int64_t()> now = SystemNow;

    /// From the settings; call it on the main thread, as handlers run on the server's own.
    static Settings FromSettings();
  };

  /// Who the game server's players are. Both are asked on the server's thread.
  struct Players {
    /// The player whose login token a header holds; nothing for any other text.
    std::function<std::optional<std::int64_t>(std::string_view authorization)> ofLoginToken;
    std::function<bool(std::int64_t uid)> exists;
  };

  /// Without players it hands out no token and accepts none.
  explicit AuthService(Settings settings = Settings::FromSettings(), Players players = {});

  void AddRoutes(Routes& routes);

  /// The user id of a token that this service signed for a player who exists, with or without "Bearer ": in force,
  /// and no longer-lived than the service ever signs.
  std::optional<std::int64_t> Verify(std::string_view token, std::int64_t nowSeconds) const;

  /// Signs a token for `uid`, valid from `nowSeconds` for the configured lifetime.
  std::string Sign(std::int64_t uid, std::int64_t nowSeconds) const;
  /// The time it signs by, in Unix seconds.
  std::int64_t Now() const { return settings.now(); }

private:
  Reply Exchange(const Request& request) const;

  const Settings settings;
  const Players players;
};

}  // namespace Backend
