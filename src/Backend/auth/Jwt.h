#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Backend::Jwt {

/// Signs a JSON object of claims with HMAC-SHA256 under `key`, as a compact token "header.claims.signature".
std::string Sign(std::string_view claimsJson, std::string_view key);

/// The JSON text of the claims of a token that `key` signed, with or without "Bearer " in front. Checks nothing in the
/// claims themselves: the caller reads the expiry and whatever else it relies on. An empty key verifies nothing.
std::optional<std::string> VerifiedClaims(std::string_view token, std::string_view key);

/// Compares two secrets in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Backend::Jwt
