#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/core/Json.h"

namespace Platform {

/// The files that ship with the game, by their path inside `content/`. A path that would leave the folder is refused.
namespace Content {

const std::filesystem::path& Folder();
bool Exists(std::string_view path);
/// Throws a `FormatError` that names the file.
std::string Read(std::string_view path);
/// Throws a `FormatError` that names the file. Records read from it refuse keys that they do not know.
JsonReader ReadJson(std::string_view path);
/// The paths of all files below `folder` that end in `extension`, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

}  // namespace Content

/// Whether joining `path` to a folder stays inside that folder.
bool IsContainedPath(std::string_view path);

}  // namespace Platform
