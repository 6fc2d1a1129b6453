#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Backend {

/// The keys that the backend signs its tokens with. None ships with the game: each data folder has its own, made at
/// random on the first start and kept in `signing-keys.json`, which only its owner may read. An operator who wants
/// other keys writes them there, by service name ("auth", "game", "signin"); a key that the file lacks is made and
/// added. A file that cannot be read is set aside and new keys begin, so that earlier tokens no longer count and the
/// players sign in again. Call it on the main thread: it may write the file.
std::string SigningKey(std::string_view service, const std::filesystem::path& dataFolder);

/// The key that the installation's settings name for the service ("authSigningKey", "gameSigningKey",
/// "signinSigningKey"), or "" when they name none, as they ship. Throws for a key too short to be safe.
std::string NamedSigningKey(std::string_view service);

}  // namespace Backend
