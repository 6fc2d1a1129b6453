#pragma once

#include <string>
#include <string_view>

/// Enciphers the JSON of a game-server request into the Base64 text that its body carries under "k", and deciphers
/// the Base64 text of an enciphered reply back into JSON. AES-128 in ECB mode with PKCS#7 padding, under the
/// 16-character key that the setting "gameServerPayloadKey" shares with the game server. There is no message
/// authentication: a reply that deciphers is trusted as far as its JSON can be read.
class NetworkAES128Encryption {
public:
  /// Never fails on any text.
  static std::string EncryptString(std::string_view value);
  /// Throws `FormatError` for text that is not standard Base64 or whose padding is wrong after deciphering.
  static std::string DecryptString(std::string_view value);

  /// Characters of the key text that make the key.
  static constexpr size_t kKeyLength = 16;
};
