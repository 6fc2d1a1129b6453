#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

/// Where the player's data lives: `$XDG_DATA_HOME/ferrow`, or `~/.local/share/ferrow`, unless another folder is set.
/// Files in it are read and written with Files.h.
namespace DataFolder {

/// Makes the folder if need be; throws a `std::filesystem::filesystem_error` when it cannot.
const std::filesystem::path& Path();
/// A path inside the folder. Throws `std::invalid_argument` for a name that would leave it.
std::filesystem::path File(std::string_view name);

/// Call it before anything is read from the folder. It holds until shutdown.
void Set(std::filesystem::path folder);
/// Makes the default, across shutdowns, an empty folder that is deleted at each shutdown. Test programs call it once,
/// so that no test can touch a player's data.
void UseTemporaryByDefault();

}  // namespace DataFolder
}  // namespace Platform
