#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// Whole files, written so that a crash never leaves half of one. Faults are thrown as
/// `std::filesystem::filesystem_error`. Safe on any thread.
namespace Files {

/// Nothing when there is no such file.
std::optional<std::string> Read(const std::filesystem::path& path);
/// Writes a file beside it, syncs that and renames it. Makes missing folders. Only the user can read the result.
void Replace(const std::filesystem::path& path, std::string_view bytes);
/// Renames a file that cannot be understood to "<name>.unreadable", numbered if that is taken, and returns the new
/// path. What it held may still be rescued by hand.
std::filesystem::path SetAside(const std::filesystem::path& path);

/// Makes every later `Replace` of a file below `folder` fail as it would on a full disk: part of the draft is written,
/// then the write fails with "No space left on device"; a preference store below it fails its commits. Lasts until the
/// application shuts down; for tests of what a full disk does to the game.
void SimulateFullDisk(const std::filesystem::path& folder);
bool IsOnSimulatedFullDisk(const std::filesystem::path& path);

}  // namespace Files
}  // namespace Platform
