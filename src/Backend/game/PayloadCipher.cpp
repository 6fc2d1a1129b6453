/*
 * Turns body text into Base64 ciphertext and back under one key, which the constructor checks once
 * for both directions.
 */
#include "Backend/game/PayloadCipher.h"

#include <stdexcept>

#include "Platform/core/Crypto.h"

namespace Backend {

using namespace Platform;

PayloadCipher::PayloadCipher(std::string_view key) : key(key) {
  if (key.size() != kKeyBytes) throw std::invalid_argument("the payload cipher key must be 16 bytes");
}

std::string PayloadCipher::Encipher(std::string_view plain) const {
  return Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, plain));
}

std::optional<std::string> PayloadCipher::Decipher(std::string_view base64) const {
  const std::optional<std::string> bytes = Crypto::Base64Decode(base64);
  // Empty input stops here: PKCS#7 adds at least one byte, so no real ciphertext is empty.
  if (!bytes || bytes->empty()) return std::nullopt;
  return Crypto::AesEcbDecrypt(key, *bytes);
}

}  // namespace Backend
