#include "Backend/SigningKeys.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Platform/core/Json.h"
#include "Platform/core/Log.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"

namespace Backend {

using namespace Platform;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "signing-keys.json";
constexpr size_t kKeyBytes = 32;
/// A shorter key, written by hand, would be easy to guess.
constexpr size_t kMinKeyCharacters = 16;

std::string NewKey() {
  unsigned char bytes[kKeyBytes];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a signing key");
  std::string hex;
  for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
  return hex;
}

/// The keys of the file, or an empty object when there is none; sets aside a file that does not hold keys.
Json ReadKeys(const fs::path& file) {
  const std::optional<std::string> text = Files::Read(file);
  if (!text) return Json::object();
  Json keys = Json::parse(*text, nullptr, false);
  bool isReadable = keys.is_object();
  if (isReadable)
    for (const auto& [name, key] : keys.items())
      isReadable = isReadable && key.is_string() && key.get<std::string>().size() >= kMinKeyCharacters;
  if (isReadable) return keys;
  const fs::path aside = Files::SetAside(file);
  Log::Warning("{} holds no keys; set aside as {}, and new keys begin", file.filename().string(),
               aside.filename().string());
  return Json::object();
}

}  // namespace

std::string SigningKey(std::string_view service, const fs::path& dataFolder) {
  const fs::path file = dataFolder / kFileName;
  Json keys = ReadKeys(file);
  if (!keys.contains(service)) {
    keys[service] = NewKey();
    Files::Replace(file, keys.dump(2));
    // Another program may have written its own key in the meantime: the file's is the one that counts.
    keys = ReadKeys(file);
    if (!keys.contains(service)) throw std::runtime_error(fmt::format("{}: cannot keep a signing key", file.string()));
  }
  // Written by hand, the file may be readable by others.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  return keys[service].get<std::string>();
}

std::string NamedSigningKey(std::string_view service) {
  const std::string setting = fmt::format("{}SigningKey", service);
  std::string key = Settings::GetString(setting);
  if (!key.empty() && key.size() < kMinKeyCharacters)
    throw std::runtime_error(
        fmt::format("the setting {} names a key shorter than {} characters", setting, kMinKeyCharacters));
  return key;
}

}  // namespace Backend
