#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Backend/Routes.h"

namespace Backend {

/// Exchanges the app token and a user id for a signed access token that expires, and hands out the options that the
/// chat and guild clients connect with. The signing key, the app token and the lifetime are settings ("authSigningKey",
/// "authAppToken", "authTokenSeconds", "authAppId"); no token or key is ever written to the log.
class AuthService {
public:
  void AddRoutes(Routes& routes);

  /// The user id of a token that this service signed and that has not expired, with or without "Bearer ".
  std::optional<std::int64_t> Verify(std::string_view token, std::int64_t nowSeconds) const;

  /// Signs a token for `uid`, valid from `nowSeconds` for the configured lifetime.
  std::string Sign(std::int64_t uid, std::int64_t nowSeconds) const;

private:
  Reply Exchange(const Request& request) const;
};

}  // namespace Backend
