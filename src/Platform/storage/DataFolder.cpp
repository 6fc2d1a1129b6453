#include "Platform/storage/DataFolder.h"

#include <cstdlib>

#include "Platform/core/ProcessState.h"
#include "Platform/storage/Content.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

struct FolderState {
  fs::path path;
  bool isMade = false;
};

ProcessState<FolderState> state;
/// A property of the program, not of one run of the application, so it outlives shutdown.
bool isTemporaryByDefault = false;

fs::path MakeTemporaryFolder() {
  std::string path = fs::temp_directory_path() / "ferrow-XXXXXX";
  if (!mkdtemp(path.data()))
    throw fs::filesystem_error("cannot make a folder", path, std::error_code(errno, std::generic_category()));
  AtShutdown([path] { fs::remove_all(path); });
  return path;
}

fs::path UserFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "ferrow";
  const char* home = std::getenv("HOME");
  return fs::absolute(home && *home ? home : ".") / ".local/share/ferrow";
}

}  // namespace

const fs::path& DataFolder::Path() {
  if (state->path.empty()) state->path = isTemporaryByDefault ? MakeTemporaryFolder() : UserFolder();
  if (!state->isMade && fs::create_directories(state->path)) fs::permissions(state->path, fs::perms::owner_all);
  state->isMade = true;
  return state->path;
}

fs::path DataFolder::File(std::string_view name) {
  if (!IsContainedPath(name)) throw std::invalid_argument("not a name inside the data folder: " + std::string(name));
  return Path() / name;
}

void DataFolder::Set(fs::path folder) { *state = {.path = fs::absolute(folder)}; }

void DataFolder::UseTemporaryByDefault() { isTemporaryByDefault = true; }

}  // namespace Platform
