/*
 * Wraps OpenSSL for digests, Base64 encoding and AES, with Base64 decoding written by hand. The
 * functions keep no state between calls. Input that cannot be decoded or deciphered comes back as
 * nothing, while a key of the wrong length or a refusal by the library throws. Both AES directions
 * go through one helper, which sets up a fresh cipher context for each call.
 */
#include "Platform/core/Crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace Platform {
namespace {

constexpr size_t kAesBlockBytes = 16;
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const EVP_CIPHER* AesEcb(std::string_view key) {
  switch (key.size()) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: throw std::invalid_argument(fmt::format("an AES key has 16, 24 or 32 bytes, not {}", key.size()));
  }
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// Runs the cipher over all of `input`; nothing when OpenSSL refuses, which deciphering does for a bad padding.
std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
  const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!context) throw std::bad_alloc();
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  // ECB takes no initialisation vector, hence the null. OpenSSL pads by default, so the final step
  // adds the padding when enciphering and checks and strips it when deciphering.
  if (EVP_CipherInit_ex(context.get(), AesEcb(key), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES is not available");
  // Padding adds 1 to 16 bytes, so one spare block is always enough: 16 plain bytes become 32. The
  // string is cut to what was really written afterwards.
  std::string output(input.size() + kAesBlockBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), out + written, &last) != 1)
    return std::nullopt;
  output.resize(static_cast<size_t>(written + last));
  return output;
}

}  // namespace

std::string Crypto::Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr))
    throw std::runtime_error("SHA-256 is not available");
  std::string hex;
  // Two digits a byte keep the leading zero, so 10 gives "0a" and the 32 bytes always give 64
  // characters.
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &length))
    throw std::runtime_error("HMAC-SHA256 is not available");
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
  return hex;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  // Every started group of three bytes takes four characters, and EVP_EncodeBlock also writes a
  // closing zero byte that its result does not count. Four bytes need 8 + 1, and the resize drops
  // the extra one.
  std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  encoded.resize(static_cast<size_t>(length));
  return encoded;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string decoded;
  decoded.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the closing "=" signs counted above are read as zero bits. One anywhere else is not in
    // the alphabet and fails the look-up.
    const bool isPadding = i >= text.size() - padding;
    const size_t digit = isPadding ? 0 : kBase64Alphabet.find(text[i]);
    if (digit == std::string_view::npos) return std::nullopt;
    group = group << 6 | static_cast<std::uint32_t>(digit);
    if (i % 4 == 3) {
      decoded += static_cast<char>(group >> 16 & 0xFF);
      decoded += static_cast<char>(group >> 8 & 0xFF);
      decoded += static_cast<char>(group & 0xFF);
      group = 0;
    }
  }
  // The zero bits of the padding made bytes that were never in the data. "TQ==" decodes to "M" and
  // two zero bytes, which are cut here.
  decoded.resize(decoded.size() - padding);
  return decoded;
}

std::string Crypto::AesEcbEncrypt(std::string_view key, std::string_view plain) {
  std::optional<std::string> cipher = Run(key, plain, true);
  if (!cipher) throw std::runtime_error("AES refused to encipher");
  return std::move(*cipher);
}

std::optional<std::string> Crypto::AesEcbDecrypt(std::string_view key, std::string_view cipher) {
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) {
    // Called only for its check, so that a key of a wrong length throws even when the cipher text
    // is already known to be malformed.
    AesEcb(key);
    return std::nullopt;
  }
  return Run(key, cipher, false);
}

}  // namespace Platform
