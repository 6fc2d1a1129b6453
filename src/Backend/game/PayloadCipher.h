#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Backend {

/// The cipher of the game server's bodies: AES-128 in ECB mode with PKCS#7 padding, carried as standard Base64. It has
/// no authentication code, so a text deciphered under another key is caught by its padding or, failing that, by the
/// JSON reader that takes it next.
class PayloadCipher {
public:
  /// Throws `std::invalid_argument` unless the key is 16 bytes.
  explicit PayloadCipher(std::string_view key);

  std::string Encipher(std::string_view plain) const;
  /// Nothing for text that is not Base64 or does not decipher.
  std::optional<std::string> Decipher(std::string_view base64) const;

  static constexpr size_t kKeyBytes = 16;

private:
  std::string key;
};

}  // namespace Backend
