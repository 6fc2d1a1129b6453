/*
 * Finds, reads and lists shipped files by their path relative to one content folder. `Exists` and
 * `List` check a path with `IsContainedPath` before they touch the disk; `Read` relies on `Exists`
 * for that, and `ReadJson` on `Read`.
 */
#include "Platform/storage/Content.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace Platform {

namespace fs = std::filesystem;

bool IsContainedPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != path.npos) return false;
  // Looks at whole parts between slashes: "a/../b" is refused for its middle part, while "a/..b"
  // passes.
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

const fs::path& Content::Folder() {
  // Found from the executable, not the working directory: /opt/game/bin/run gives
  // /opt/game/content.
  static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
  return folder;
}

bool Content::Exists(std::string_view path) {
  if (!IsContainedPath(path)) return false;
  // Asked for every sprite and sound a template names: joined as text, without taking the path apart again.
  std::string file = Folder().native();
  file += '/';
  file += path;
  struct stat status{};
  return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string Content::Read(std::string_view path) {
  if (!Exists(path)) throw FormatError(fmt::format("content/{}: no such file", path));
  const std::ifstream file(Folder() / path, std::ios::binary);
  // A file can exist and still not open, for instance for lack of permission.
  if (!file) throw FormatError(fmt::format("content/{}: cannot be read", path));
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return std::move(bytes).str();
}

JsonReader Content::ReadJson(std::string_view path) {
  return JsonReader::Parse(Read(path), fmt::format("content/{}", path), JsonReader::UnknownKeys::Refuse);
}

std::vector<std::string> Content::List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> paths;
  if (!IsContainedPath(folder)) return paths;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder() / folder, error))
    if (entry.is_regular_file() && entry.path().native().ends_with(extension))
      paths.push_back(entry.path().lexically_relative(Folder()));
  std::ranges::sort(paths);
  return paths;
}

}  // namespace Platform
