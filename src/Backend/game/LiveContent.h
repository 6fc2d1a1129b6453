#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "Platform/core/Json.h"

namespace Backend {

/// What the operators of the game server decide, from readable files in one folder that are read at every request:
/// "build_info.json" (the store versions and the lowest version that may still play), "ab_test.json" (the running
/// test and its groups) and "notices.json" (the notices every player gets). A missing or faulty file reads as nothing
/// decided: no forced update, no test, no notices.
class LiveContent {
public:
  explicit LiveContent(std::filesystem::path folder);

  /// The build-info record for a game of that version.
  Platform::Json BuildInfo(std::string_view userVersion) const;
  /// {"uid", "test_type", "test_name"}: the same group for a player for as long as the test runs.
  Platform::Json AbTest(std::int64_t uid) const;
  /// The notices as {"id", "message", "item_id", "item_count"}.
  Platform::Json Notices() const;

private:
  std::optional<Platform::JsonReader> Read(std::string_view name) const;

  std::filesystem::path folder;
};

}  // namespace Backend
