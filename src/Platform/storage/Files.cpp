/*
 * Reads whole files and replaces them by way of a draft, on descriptors that `OpenFile` closes on
 * every way out. `Replace` syncs the draft, renames it over the target and then syncs the folder,
 * so a reader finds either the old bytes or the new. Failed system calls go through
 * `ThrowLastError`, which reads `errno`, so nothing may change `errno` between the failure and
 * that call.
 */
#include "Platform/storage/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void ThrowLastError(const char* what, const fs::path& path) {
  const std::error_code error(errno, std::generic_category());
  throw fs::filesystem_error(what, path, error);
}

/// Closes a file descriptor.
struct OpenFile {
  explicit OpenFile(int descriptor) : descriptor(descriptor) {}
  // A copy would close the same descriptor twice.
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  const int descriptor;
};

/// The folder of `SimulateFullDisk`. Made on the main thread, read by any.
struct FullDisk {
  std::mutex mutex;
  std::optional<fs::path> folder;
};
ProcessState<FullDisk> fullDisk;

bool IsOnFullDisk(const fs::path& path) {
  FullDisk* simulated = fullDisk.Peek();
  if (!simulated) return false;
  const std::scoped_lock lock(simulated->mutex);
  if (!simulated->folder) return false;
  const fs::path file = fs::absolute(path).lexically_normal();
  // Compares part by part, not by character: /a/b covers /a/b/c and /a/b itself, but not /a/bc.
  return std::mismatch(simulated->folder->begin(), simulated->folder->end(), file.begin(), file.end()).first ==
         simulated->folder->end();
}

bool WriteAndSync(const OpenFile& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // `write` may take only some of the bytes, so the loop goes on with the rest; an interrupted
    // call is simply repeated.
    const ssize_t written = write(file.descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
  return fsync(file.descriptor) == 0;
}

}  // namespace

std::optional<std::string> Files::Read(const fs::path& path) {
  const OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.descriptor < 0 && errno == ENOENT) return std::nullopt;
  if (file.descriptor < 0) ThrowLastError("cannot open", path);
  std::string bytes;
  std::array<char, 1 << 14> block;
  // Zero means the end of the file. An error is -1, which enters the loop and is sorted out there.
  while (const ssize_t count = read(file.descriptor, block.data(), block.size())) {
    if (count < 0 && errno != EINTR) ThrowLastError("cannot read", path);
    if (count > 0) bytes.append(block.data(), static_cast<size_t>(count));
  }
  return bytes;
}

void Files::Replace(const fs::path& path, std::string_view bytes) {
  const fs::path folder = fs::absolute(path).parent_path();
  fs::create_directories(folder);
  // The draft lies in the target's own folder because a rename works only within one file system.
  std::string draftPath = path.string() + ".XXXXXX";
  const OpenFile draft(mkostemp(draftPath.data(), O_CLOEXEC));
  if (draft.descriptor < 0) ThrowLastError("cannot write", path);
  const bool isFull = Files::IsOnSimulatedFullDisk(path);
  if (isFull) {
    // What fits before the disk fills.
    WriteAndSync(draft, bytes.substr(0, bytes.size() / 2));
    // Set by hand, since writing the first half may well have succeeded.
    errno = ENOSPC;
  }
  if (isFull || !WriteAndSync(draft, bytes) || rename(draftPath.c_str(), path.c_str()) != 0) {
    // `unlink` may overwrite `errno`, so the cause of the failure is kept across it.
    const int fault = errno;
    unlink(draftPath.c_str());
    errno = fault;
    ThrowLastError("cannot write", path);
  }
  // The rename itself is on the disk only once its folder is.
  const OpenFile listing(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (listing.descriptor >= 0) fsync(listing.descriptor);
}

fs::path Files::SetAside(const fs::path& path) {
  const std::string stem = path.string() + ".unreadable";
  fs::path aside = stem;
  // For a file named save, the names tried are save.unreadable, save.unreadable2, save.unreadable3
  // and so on.
  for (int number = 2; fs::exists(aside); ++number) aside = stem + std::to_string(number);
  fs::rename(path, aside);
  return aside;
}

bool Files::IsOnSimulatedFullDisk(const fs::path& path) { return IsOnFullDisk(path); }

void Files::SimulateFullDisk(const fs::path& folder) {
  FullDisk& simulated = *fullDisk;
  const std::scoped_lock lock(simulated.mutex);
  fs::path normal = fs::absolute(folder).lexically_normal();
  // "a/b/" ends in an empty name, which no file below it has.
  if (!normal.has_filename()) normal = normal.parent_path();
  simulated.folder = std::move(normal);
}

}  // namespace Platform
