#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/core/Record.h"

/// The cipher and the JSON form of the design data files. A file is the compact JSON of one value, enciphered with
/// AES in ECB mode with PKCS#7 padding and stored as the raw cipher bytes. The key is the setting "specDataFileKey",
/// of 16, 24 or 32 characters, which the game shares with the tool that writes the shipped files; another length
/// throws `FormatError` from every call.
class DataEncryption {
public:
  /// Base64 of the enciphered UTF-8 bytes.
  static std::string EncryptString(std::string_view toEncrypt);
  /// The empty text for the empty text; nothing for a length that is not a multiple of 4, or for bytes that do not
  /// decipher into UTF-8. Throws `FormatError` for other text that is not Base64.
  static std::optional<std::string> DecryptString(std::string_view toDecrypt);
  static std::string EncryptBytes(std::string_view bytes);
  /// Nothing when the bytes do not decipher under the key.
  static std::optional<std::string> DecryptBytes(std::string_view bytes);

  /// Nothing for a file that is missing or holds null. A file that cannot be deciphered or read as a `T` gives
  /// nothing too, with a log line that names it; one in the data folder is set aside, so that a good copy replaces
  /// it later, while a faulty shipped file is a fault of the build and logged as an error.
  template <class T>
  static std::optional<T> DecryptJsonFromFile(const std::filesystem::path& filePath, bool isStreamingAssetPath) {
    const std::optional<std::string> json = ReadFile(filePath, isStreamingAssetPath);
    if (!json) return std::nullopt;
    try {
      const Platform::JsonReader reader = Platform::JsonReader::Parse(*json, filePath.filename().string());
      if (reader.IsNull()) return std::nullopt;
      T value{};
      Platform::Read(reader, value);
      return value;
    } catch (const Platform::FormatError& error) {
      Unreadable(filePath, isStreamingAssetPath, error.what());
    } catch (const std::out_of_range& error) {
      // A date beyond the calendar.
      Unreadable(filePath, isStreamingAssetPath, error.what());
    }
    return std::nullopt;
  }

  /// Replaces the file whole, so that a crash leaves the old one or the new one. False, with a warning, when it cannot
  /// be written.
  template <class T>
  static bool EncryptObjectToJsonFile(const T& data, const std::filesystem::path& filePath) {
    return WriteFile(filePath, Platform::ToJson(data));
  }

private:
  static std::optional<std::string> ReadFile(const std::filesystem::path& filePath, bool isStreamingAssetPath);
  static bool WriteFile(const std::filesystem::path& filePath, std::string_view json);
  static void Unreadable(const std::filesystem::path& filePath, bool isStreamingAssetPath, std::string_view fault);
};
