/*
 * Builds and checks HS256 tokens, and holds the comparison used for secrets. The checks are
 * layered: VerifiedClaims proves the signature, VerifiedSubject adds audience and expiry, and
 * VerifiedUser adds the form and range of the user id. Each layer gives nothing when the one below
 * it does, so the claims are not parsed as JSON until the signature has matched. No state is kept
 * between calls; key and time come in as arguments.
 */
#include "Backend/auth/Jwt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>

#include "Platform/core/Crypto.h"
#include "Platform/core/Json.h"

namespace Backend::Jwt {

using namespace Platform;

namespace {

constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kHeader = R"({"alg":"HS256","typ":"JWT"})";

/// Base64 with "-" and "_" for "+" and "/", and no padding.
std::string Base64Url(std::string_view bytes) {
  // A 32-byte digest encodes to 44 characters, the last of them "=", and leaves here as 43.
  std::string encoded = Crypto::Base64Encode(bytes);
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return encoded;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  // Works on a copy, which gets the standard alphabet and its padding back before decoding: 43
  // characters take one "=" to reach a multiple of four.
  std::string padded(text);
  for (char& c : padded) {
    // The standard alphabet's own characters are not part of this one.
    if (c == '+' || c == '/' || c == '=') return std::nullopt;
    c = c == '-' ? '+' : c == '_' ? '/' : c;
  }
  while (padded.size() % 4) padded += '=';
  return Crypto::Base64Decode(padded);
}

std::string Signature(std::string_view signedPart, std::string_view key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), digest, &length);
  return Base64Url(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace

std::string Sign(std::string_view claimsJson, std::string_view key) {
  const std::string signedPart = Base64Url(kHeader) + '.' + Base64Url(claimsJson);
  return signedPart + '.' + Signature(signedPart, key);
}

std::optional<std::string> VerifiedClaims(std::string_view token, std::string_view key) {
  // With no key anybody could sign.
  if (key.empty()) return std::nullopt;
  if (token.starts_with(kBearer)) token.remove_prefix(kBearer.size());
  const size_t lastDot = token.rfind('.');
  if (lastDot == std::string_view::npos) return std::nullopt;
  const std::string_view signedPart = token.substr(0, lastDot);
  // The signature is computed afresh over the text as received and compared in its encoded form.
  // The header's "alg" is not consulted, so a token cannot choose another algorithm.
  if (!SameSecret(Signature(signedPart, key), token.substr(lastDot + 1))) return std::nullopt;
  // The signed part needs a dot of its own between header and claims: "a.b" leaves just "a" here
  // and yields nothing.
  const size_t firstDot = signedPart.find('.');
  if (firstDot == std::string_view::npos) return std::nullopt;
  return FromBase64Url(signedPart.substr(firstDot + 1));
}

std::optional<std::string> VerifiedSubject(std::string_view token, const Expected& expected) {
  const std::optional<std::string> text = VerifiedClaims(token, expected.key);
  if (!text) return std::nullopt;
  try {
    const JsonReader claims = JsonReader::Parse(*text, "token");
    if (!claims.IsObject()) return std::nullopt;
    // A claim that is missing or of the wrong type throws FormatError, which the handler below
    // turns into "nothing".
    const std::int64_t expires = claims["exp"].Integer();
    if (claims["aud"].Text() != expected.audience || expires <= expected.nowSeconds ||
        expires > expected.nowSeconds + expected.maxSeconds)
      return std::nullopt;
    return claims["sub"].Text();
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> VerifiedUser(std::string_view token, const Expected& expected, std::int64_t uidLimit) {
  const std::optional<std::string> subject = VerifiedSubject(token, expected);
  if (!subject) return std::nullopt;
  std::int64_t uid = 0;
  const char* end = subject->data() + subject->size();
  // Parsing stops at the first character that is no digit, so `stop != end` rejects "12x". Empty
  // text and numbers too large for 64 bits set `error`.
  if (const auto [stop, error] = std::from_chars(subject->data(), end, uid); error != std::errc() || stop != end)
    return std::nullopt;
  if (uid < 1 || uid >= uidLimit) return std::nullopt;
  return uid;
}

bool SameSecret(std::string_view a, std::string_view b) {
  // The sizes must match first, because CRYPTO_memcmp reads `a.size()` bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Backend::Jwt
