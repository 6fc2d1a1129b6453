/*
 * Turns JSON text into cipher bytes and back, for whole files and for Base64 strings, with one key
 * that both directions take from `KeyBytes()`. The header's templates do the JSON work and leave
 * the file work that needs no row type to `ReadFile` and `WriteFile`. A read goes from the raw
 * bytes through `DecryptBytes` and a UTF-8 check to the JSON text. A fault on that way, or in the
 * header's parse afterwards, ends in `Unreadable`, which logs it and, for a file of the data
 * folder, moves it out of the way.
 */
#include "Ferrow/data/spec/DataEncryption.h"

#include <fmt/format.h>

#include "Platform/core/Crypto.h"
#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kKeySetting = "specDataFileKey";

ProcessState<std::string> keyBytes;

/// Read once. A key of another length is a fault of the installation, which no file could be read without.
const std::string& KeyBytes() {
  // Empty means "not read yet", which works because an empty key never passes the length check
  // below.
  if (keyBytes->empty()) {
    std::string key = Settings::GetString(kKeySetting);
    // Checked on the local copy, so that a throw leaves `keyBytes` empty and the next call reads
    // the setting again.
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
      throw FormatError(fmt::format("the setting \"{}\" must hold 16, 24 or 32 characters", kKeySetting));
    *keyBytes = std::move(key);
  }
  return *keyBytes;
}

/// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes. A continuation byte
    // such as 0x80 matches no case and gives 0.
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    // Must come before the loop, which would otherwise read past the end when the text stops
    // inside a character.
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::string DataEncryption::EncryptString(std::string_view toEncrypt) {
  return Crypto::Base64Encode(EncryptBytes(toEncrypt));
}

std::optional<std::string> DataEncryption::DecryptString(std::string_view toDecrypt) {
  if (toDecrypt.empty()) return std::string();
  if (toDecrypt.size() % 4 != 0) return std::nullopt;
  const std::optional<std::string> cipher = Crypto::Base64Decode(toDecrypt);
  if (!cipher) throw FormatError("the enciphered text is not Base64");
  std::optional<std::string> plain = DecryptBytes(*cipher);
  // A wrong key can by chance leave valid padding, so the UTF-8 check is a second test of the
  // result.
  if (!plain || !IsUtf8(*plain)) return std::nullopt;
  return plain;
}

std::string DataEncryption::EncryptBytes(std::string_view bytes) { return Crypto::AesEcbEncrypt(KeyBytes(), bytes); }

std::optional<std::string> DataEncryption::DecryptBytes(std::string_view bytes) {
  return Crypto::AesEcbDecrypt(KeyBytes(), bytes);
}

std::optional<std::string> DataEncryption::ReadFile(const fs::path& filePath, bool isStreamingAssetPath) {
  std::optional<std::string> bytes;
  try {
    bytes = Files::Read(filePath);
  } catch (const fs::filesystem_error& error) {
    Unreadable(filePath, isStreamingAssetPath, error.code().message());
    return std::nullopt;
  }
  if (!bytes) return std::nullopt;
  std::optional<std::string> json = DecryptBytes(*bytes);
  if (!json || !IsUtf8(*json)) {
    Unreadable(filePath, isStreamingAssetPath, "it does not decipher under the design data key");
    return std::nullopt;
  }
  return json;
}

bool DataEncryption::WriteFile(const fs::path& filePath, std::string_view json) {
  try {
    // A key of wrong length still throws `FormatError` from here; only file system errors become
    // false.
    Files::Replace(filePath, EncryptBytes(json));
    return true;
  } catch (const fs::filesystem_error& error) {
    Log::Warning("The design data file {} cannot be written: {}", filePath.string(), error.code().message());
    return false;
  }
}

void DataEncryption::Unreadable(const fs::path& filePath, bool isStreamingAssetPath, std::string_view fault) {
  if (isStreamingAssetPath) {
    Log::Error("The shipped design data file {} cannot be read: {}", filePath.string(), fault);
    return;
  }
  try {
    const fs::path aside = Files::SetAside(filePath);
    Log::Warning("The design data file {} cannot be read ({}); it is set aside as {}", filePath.string(), fault,
                 aside.filename().string());
  } catch (const fs::filesystem_error& error) {
    // The file stays in place, so the next read meets it again.
    Log::Warning("The design data file {} cannot be read ({}) nor set aside: {}", filePath.string(), fault,
                 error.code().message());
  }
}
