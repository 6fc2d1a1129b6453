/*
 * Turns text into AES-ECB ciphertext in Base64 and back, with one key for both directions that is
 * read from the settings on first use and then kept.
 */
#include "Ferrow/data/net/PayloadCipher.h"

#include <fmt/format.h>

#include "Platform/core/Crypto.h"
#include "Platform/core/Json.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Settings.h"

using namespace Platform;

namespace {

constexpr std::string_view kKeySetting = "gameServerPayloadKey";

ProcessState<std::string> key;

/// The first 16 bytes of the setting, read on first use. A shorter one is a fault of the installation.
const std::string& Key() {
  // A failed read leaves the cache empty, so the next call reads the setting again. A longer
  // setting is cut: of 20 bytes, the first 16 count.
  if (key->empty()) {
    const std::string text = Settings::GetString(kKeySetting);
    if (text.size() < NetworkAES128Encryption::kKeyLength)
      throw FormatError(
          fmt::format("the setting \"{}\" must hold {} characters", kKeySetting, NetworkAES128Encryption::kKeyLength));
    *key = text.substr(0, NetworkAES128Encryption::kKeyLength);
  }
  return *key;
}

}  // namespace

std::string NetworkAES128Encryption::EncryptString(std::string_view value) {
  return Crypto::Base64Encode(Crypto::AesEcbEncrypt(Key(), value));
}

std::string NetworkAES128Encryption::DecryptString(std::string_view value) {
  const std::optional<std::string> cipher = Crypto::Base64Decode(value);
  // Text that is not Base64 fails here, before the key is asked for.
  if (!cipher) throw FormatError("the enciphered payload is not Base64");
  std::optional<std::string> plain = Crypto::AesEcbDecrypt(Key(), *cipher);
  if (!plain) throw FormatError("the enciphered payload does not decipher under the game server's key");
  return std::move(*plain);
}
