#pragma once

#include <filesystem>
#include <string_view>

namespace Platform {

/// Where the player's data lives: `$XDG_DATA_HOME/ferrow`, or `~/.local/share/ferrow`, unless another folder is set.
/// Files in it are read and written with Files.h.
///
/// The player's settings are read from `$XDG_CONFIG_HOME/ferrow` (`~/.config/ferrow`) and what is downloaded and can
/// be fetched again (assets, profile pictures) is kept in `$XDG_CACHE_HOME/ferrow` (`~/.cache/ferrow`). A data folder
/// that was set, or the temporary one of a test, keeps all three in itself, as every folder did before the split; the
/// settings and caches of such an older default data folder move to their own folders the first time it is used.
namespace DataFolder {

/// Makes the folder if need be; throws a `std::filesystem::filesystem_error` when it cannot.
const std::filesystem::path& Path();
/// The folder of the player's `settings.json`, made if need be.
const std::filesystem::path& SettingsFolder();
/// The folder of downloads that can be fetched again, made if need be.
const std::filesystem::path& CacheFolder();
/// A path inside the folder. Throws `std::invalid_argument` for a name that would leave it.
std::filesystem::path File(std::string_view name);

/// Call it before anything is read from the folder. It holds until shutdown.
void Set(std::filesystem::path folder);
/// Makes the default, across shutdowns, an empty folder that is deleted at each shutdown. Test programs call it once,
/// so that no test can touch a player's data.
void UseTemporaryByDefault();

/// The three folders of the default layout, from the environment.
struct Layout {
  std::filesystem::path data;
  std::filesystem::path settings;
  std::filesystem::path cache;
};
Layout DefaultLayout();
/// Moves the settings and caches that a data folder of the older layout holds to their own folders, where these do
/// not have them yet. What cannot be moved stays where it is, with a warning.
void MoveOlderLayout(const Layout& layout);

}  // namespace DataFolder
}  // namespace Platform
