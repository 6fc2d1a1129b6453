#include "Backend/auth/Jwt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace Backend::Jwt {
namespace {

constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kHeader = R"({"alg":"HS256","typ":"JWT"})";

std::string Base64Url(std::string_view bytes) {
  std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  encoded.resize(length);
  while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
  for (char& c : encoded) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return encoded;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string padded(text);
  for (char& c : padded) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (padded.size() % 4) padded += '=';
  std::string decoded(3 * padded.size() / 4, '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
  if (length < 0) return std::nullopt;
  decoded.resize(length - (padded.size() - text.size()));
  return decoded;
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
  if (!SameSecret(Signature(signedPart, key), token.substr(lastDot + 1))) return std::nullopt;
  const size_t firstDot = signedPart.find('.');
  if (firstDot == std::string_view::npos) return std::nullopt;
  return FromBase64Url(signedPart.substr(firstDot + 1));
}

bool SameSecret(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Backend::Jwt
