#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// Digests, Base64 and block ciphers over bytes held in strings. Safe on any thread.
namespace Crypto {

/// The SHA-256 of the bytes, in lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);
/// The HMAC-SHA256 of the bytes under `key`, in lower-case hexadecimal.
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);

/// Standard Base64: "+" and "/", "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
/// Nothing for text that is not standard Base64 with its padding, whitespace included.
std::optional<std::string> Base64Decode(std::string_view text);

/// AES in ECB mode with PKCS#7 padding. A key of 16, 24 or 32 bytes picks AES-128, -192 or -256; any other length
/// throws `std::invalid_argument`. The cipher text is always whole 16-byte blocks, one more than the plain bytes fill.
std::string AesEcbEncrypt(std::string_view key, std::string_view plain);
/// Nothing when the bytes are not whole blocks or their padding is wrong, as under another key.
std::optional<std::string> AesEcbDecrypt(std::string_view key, std::string_view cipher);

}  // namespace Crypto
}  // namespace Platform
