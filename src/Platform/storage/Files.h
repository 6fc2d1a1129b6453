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

}  // namespace Files
}  // namespace Platform
