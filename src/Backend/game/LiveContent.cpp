/*
 * Builds the build-info, test-group and notice answers from JSON files in one folder. Each public
 * method starts from a default answer and overlays what its file says, so a caller gets a usable
 * record even without the file. Faults are caught at two levels: Read covers opening and parsing,
 * the methods cover fields of the wrong form. Nothing is cached between calls.
 */
#include "Backend/game/LiveContent.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "Platform/core/Text.h"
#include "Platform/storage/Files.h"

namespace Backend {

using namespace Platform;

namespace {

/// A version such as "1.2.3"; a part that is missing or not a number counts as 0.
std::array<int, 3> VersionParts(std::string_view text) {
  // Zeroed first because std::from_chars leaves its target untouched when no number can be read.
  // Parts after the third are ignored, and "3b" reads as 3.
  std::array<int, 3> parts{};
  const std::vector<std::string> split = Text::Split(text, '.', Text::Empties::Keep);
  for (size_t at = 0; at < parts.size() && at < split.size(); ++at)
    std::from_chars(split[at].data(), split[at].data() + split[at].size(), parts[at]);
  return parts;
}

// The fallback stands in only for an absent key; a value that is present goes through Text()
// whatever its kind.
std::string TextOr(const JsonReader& record, std::string_view key, std::string_view fallback) {
  const auto value = record.Find(key);
  return value ? value->Text() : std::string(fallback);
}

/// FNV-1a, so that a player's group does not change between builds or runs.
std::uint64_t StableHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  // Without the cast, a platform with signed char would sign-extend bytes above 127 and give
  // another hash.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

}  // namespace

LiveContent::LiveContent(std::filesystem::path folder) : folder(std::move(folder)) {}

std::optional<JsonReader> LiveContent::Read(std::string_view name) const {
  const std::filesystem::path file = folder / name;
  try {
    const std::optional<std::string> text = Files::Read(file);
    if (!text) return std::nullopt;
    return JsonReader::Parse(*text, file.string());
  } catch (const std::exception& error) {
    fmt::print(stderr, "backend: {}\n", error.what());
    return std::nullopt;
  }
}

Json LiveContent::BuildInfo(std::string_view userVersion) const {
  Json info = {{"id", 1},         {"android", userVersion}, {"ios", userVersion}, {"is_force_update", 0},
               {"is_staging", 0}, {"staging_url", ""}};
  try {
    if (const std::optional<JsonReader> file = Read("build_info.json")) {
      info["android"] = TextOr(*file, "android", userVersion);
      info["ios"] = TextOr(*file, "ios", userVersion);
      const std::string lowest = TextOr(*file, "lowest_playable", "");
      // The parts compare as numbers from left to right: 1.9.0 against a lowest of 1.10 forces an
      // update, since 9 < 10, while an equal version does not.
      info["is_force_update"] = !lowest.empty() && VersionParts(userVersion) < VersionParts(lowest) ? 1 : 0;
    }
  } catch (const FormatError& error) {
    fmt::print(stderr, "backend: {}\n", error.what());
  }
  return info;
}

Json LiveContent::AbTest(std::int64_t uid) const {
  Json answer = {{"uid", uid}, {"test_type", "none"}, {"test_name", ""}};
  try {
    const std::optional<JsonReader> file = Read("ab_test.json");
    if (!file) return answer;
    const std::string name = TextOr(*file, "test_name", "");
    const std::vector<JsonReader> groups = (*file)["groups"].Elements();
    if (name.empty() || groups.empty()) return answer;
    answer["test_name"] = name;
    // The name in the hashed text deals players out afresh for each test. Changing the number or
    // order of the groups during a test moves players between them.
    answer["test_type"] = groups[StableHash(fmt::format("{}:{}", name, uid)) % groups.size()].Text();
  } catch (const FormatError& error) {
    fmt::print(stderr, "backend: {}\n", error.what());
  }
  return answer;
}

Json LiveContent::Notices() const {
  Json notices = Json::array();
  try {
    const std::optional<JsonReader> file = Read("notices.json");
    if (!file) return notices;
    for (const JsonReader& notice : file->Elements())
      notices.push_back({{"id", notice["id"].Integer(1, INT32_MAX)},
                         {"message", notice["message"].Text()},
                         {"item_id", notice.Find("item_id") ? notice["item_id"].Integer(0, INT32_MAX) : 0},
                         {"item_count", notice.Find("item_count") ? notice["item_count"].Integer(0, INT32_MAX) : 0}});
  } catch (const FormatError& error) {
    fmt::print(stderr, "backend: {}\n", error.what());
    // One faulty notice drops the whole list, including those already read.
    return Json::array();
  }
  return notices;
}

}  // namespace Backend
