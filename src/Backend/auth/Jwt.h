#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Backend::Jwt {

/// Signs a JSON object of claims with HMAC-SHA256 under `key`, as a compact token "header.claims.signature".
std::string Sign(std::string_view claimsJson, std::string_view key);

/// The JSON text of the claims of a token that `key` signed, with or without "Bearer " in front. Checks nothing in the
/// claims themselves: the caller reads the expiry and whatever else it relies on. An empty key verifies nothing.
std::optional<std::string> VerifiedClaims(std::string_view token, std::string_view key);

/// What a service asks of a token that it signed.
struct Expected {
  std::string_view key;
  /// The "aud" claim: the service that the token was signed for.
  std::string_view audience;
  std::int64_t nowSeconds = 0;
  /// The longest that the service ever lets a token last; one that expires later was not signed by it.
  std::int64_t maxSeconds = 0;
};

/// The subject of a token that meets `expected`, still in force, as the text it holds. Nothing for any other token,
/// however it is wrong; never throws.
std::optional<std::string> VerifiedSubject(std::string_view token, const Expected& expected);

/// The user id of such a token whose subject is a user id of 1 or more below `uidLimit`.
std::optional<std::int64_t> VerifiedUser(std::string_view token, const Expected& expected, std::int64_t uidLimit);

/// Compares two secrets in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Backend::Jwt
