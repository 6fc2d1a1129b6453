#include "Backend/game/PayloadCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Backend {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// Runs the whole text through the cipher in one direction; nothing when the padding is wrong.
std::optional<std::string> Run(std::string_view key, std::string_view input, bool encipher) {
  const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encipher) != 1)
    throw std::runtime_error("the payload cipher cannot start");
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int written = 0;
  int last = 0;
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
    return std::nullopt;
  output.resize(written + last);
  return output;
}

std::string ToBase64(std::string_view bytes) {
  std::string encoded(4 * ((bytes.size() + 2) / 3), '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  return encoded;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // EVP_DecodeBlock takes any length and no line breaks; the padding it keeps as zero bytes is cut off below.
  if (text.size() % 4 != 0) return std::nullopt;
  for (const char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return std::nullopt;
  std::string decoded(3 * text.size() / 4, '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  decoded.resize(length - padding);
  return decoded;
}

}  // namespace

PayloadCipher::PayloadCipher(std::string_view key) : key(key) {
  if (key.size() != kKeyBytes) throw std::invalid_argument("the payload cipher key must be 16 bytes");
}

std::string PayloadCipher::Encipher(std::string_view plain) const { return ToBase64(*Run(key, plain, true)); }

std::optional<std::string> PayloadCipher::Decipher(std::string_view base64) const {
  const std::optional<std::string> bytes = FromBase64(base64);
  if (!bytes || bytes->empty() || bytes->size() % kKeyBytes != 0) return std::nullopt;
  return Run(key, *bytes, false);
}

}  // namespace Backend
