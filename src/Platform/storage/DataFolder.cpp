/*
 * Decides where data, settings and caches live, and makes those folders when they are first asked
 * for. The accessors share one state, which `Resolve` fills once: a folder given to `Set` wins,
 * then a temporary folder if that is the default, then the layout from the environment. Only in
 * the last case are files of the older layout moved.
 */
#include "Platform/storage/DataFolder.h"

#include <cstdlib>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

struct FolderState {
  // Empty until the folders are resolved; `Resolve` takes this as its sign to do the work.
  fs::path path;
  fs::path settings;
  fs::path cache;
  // Spares `Path` a trip to the disk on later calls. `Set` replaces the whole state and so clears
  // it.
  bool isMade = false;
};

/// What moved from the data folder of the older layout, and to which folder.
constexpr std::string_view kSettingsFile = "settings.json";
constexpr std::string_view kCacheEntries[] = {"assets", "asset-catalogue.json", "fb_profile"};

ProcessState<FolderState> state;
/// A property of the program, not of one run of the application, so it outlives shutdown.
bool isTemporaryByDefault = false;

fs::path MakeTemporaryFolder() {
  std::string path = fs::temp_directory_path() / "ferrow-XXXXXX";
  // `mkdtemp` writes the final name over the X's in place, so `path` is the real folder from here
  // on.
  if (!mkdtemp(path.data()))
    throw fs::filesystem_error("cannot make a folder", path, std::error_code(errno, std::generic_category()));
  AtShutdown([path] { fs::remove_all(path); });
  return path;
}

/// `$VARIABLE/ferrow` when the variable holds an absolute path (a relative one is ignored), else `~/fallback/ferrow`.
fs::path UserFolder(const char* variable, std::string_view fallback) {
  const char* base = std::getenv(variable);
  if (base && fs::path(base).is_absolute()) return fs::path(base) / "ferrow";
  const char* home = std::getenv("HOME");
  return fs::absolute(home && *home ? home : ".") / fallback / "ferrow";
}

void MakeFolder(const fs::path& folder) {
  // `create_directories` returns true only if it made the folder, so one that was already there
  // keeps its permissions.
  if (fs::create_directories(folder)) fs::permissions(folder, fs::perms::owner_all);
}

void Move(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  // A rename cannot cross file systems, so the entry is copied, and the source is deleted only
  // after the whole copy succeeded.
  if (error == std::errc::cross_device_link) {
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (!error) fs::remove_all(from, error);
  }
  if (error)
    Log::Warning("{} stays where it is; it could not be moved to {}: {}", from.string(), to.string(), error.message());
}

void Resolve() {
  if (!state->path.empty()) return;
  if (isTemporaryByDefault) {
    state->path = MakeTemporaryFolder();
    state->settings = state->cache = state->path;
    return;
  }
  const DataFolder::Layout layout = DataFolder::DefaultLayout();
  *state = {.path = layout.data, .settings = layout.settings, .cache = layout.cache};
  DataFolder::MoveOlderLayout(layout);
}

}  // namespace

const fs::path& DataFolder::Path() {
  Resolve();
  if (!state->isMade) MakeFolder(state->path);
  state->isMade = true;
  return state->path;
}

const fs::path& DataFolder::SettingsFolder() {
  // Resolves the state first; without this, `settings` could still be empty.
  Path();
  MakeFolder(state->settings);
  return state->settings;
}

const fs::path& DataFolder::CacheFolder() {
  Path();
  MakeFolder(state->cache);
  return state->cache;
}

DataFolder::Layout DataFolder::DefaultLayout() {
  return {.data = UserFolder("XDG_DATA_HOME", ".local/share"),
          .settings = UserFolder("XDG_CONFIG_HOME", ".config"),
          .cache = UserFolder("XDG_CACHE_HOME", ".cache")};
}

void DataFolder::MoveOlderLayout(const Layout& layout) {
  std::error_code error;
  const auto moveInto = [&](const fs::path& folder, std::string_view name) {
    const fs::path from = layout.data / name;
    // Both folders are the same when, say, XDG_CONFIG_HOME equals XDG_DATA_HOME; then nothing
    // needs to move. The link itself is examined, so a dangling link still counts as present.
    if (folder == layout.data || !fs::exists(fs::symlink_status(from, error))) return;
    const fs::path to = folder / name;
    // What the new folder already holds wins, and the older entry is left alone.
    if (fs::exists(fs::symlink_status(to, error))) return;
    MakeFolder(folder);
    Move(from, to);
  };
  moveInto(layout.settings, kSettingsFile);
  for (const std::string_view name : kCacheEntries) moveInto(layout.cache, name);
}

fs::path DataFolder::File(std::string_view name) {
  if (!IsContainedPath(name)) throw std::invalid_argument("not a name inside the data folder: " + std::string(name));
  return Path() / name;
}

void DataFolder::Set(fs::path folder) {
  // Made absolute so that a later change of working directory does not move the data.
  const fs::path path = fs::absolute(folder);
  *state = {.path = path, .settings = path, .cache = path};
}

void DataFolder::UseTemporaryByDefault() { isTemporaryByDefault = true; }

}  // namespace Platform
