#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/core/TimeZone.h"

/// The clock of a game that a window script runs: where it stands is kept in the data folder, so that a later launch
/// on that folder goes on from there and never sees time run back.
namespace ScriptClock {

/// In the data folder: the clock's UTC time and the zone's name, one a line.
inline constexpr std::string_view kKeptFile = "script-clock.txt";
/// In the data folder: one command that the running game carries out and then deletes.
inline constexpr std::string_view kMoveFile = "clock-move";

struct Kept {
  Platform::DateTime utc;
  /// As it was given; blank for the machine's.
  std::string zone;
};

std::optional<Kept> Read(const std::filesystem::path& folder);
void Write(const std::filesystem::path& folder, const Kept& kept);

/// "2027-01-04T09:59:30Z".
std::string Iso(Platform::DateTime utc);
/// "2027-01-04T09:59:30Z"; a time with no zone is taken as UTC.
std::optional<Platform::DateTime> ParseUtc(std::string_view text);
/// "90s", "15m", "2h", "3d" or a run of them, such as "1d2h30m"; never negative.
std::optional<Platform::TimeSpan> ParseSpan(std::string_view text);
/// A name such as "Asia/Tokyo", "UTC", or a fixed offset such as "+09:00".
std::optional<Platform::TimeZone> ParseZone(std::string_view text);

/// Where the clock starts for a launch on `folder`: at `clock` if given, otherwise where the folder's clock was left
/// or else the machine's time, and `after` later. Throws, saying why, for a bad flag or a start before where the
/// folder's clock was left.
Kept StartOf(const std::filesystem::path& folder, std::string_view clock, std::string_view zone,
             std::string_view after);
/// Sets the game's clock and zone.
void Apply(const Kept& kept);

/// "advance SPAN" or "set UTC-TIME" moves the clock forward, as if the game had stayed open meanwhile: the game's
/// clock, its server's and the server time it keeps from its login. "zone NAME" changes the zone, and `zone` to that
/// name. Throws for anything else, or a move back.
void Carry(std::string_view command, std::string& zone);

}  // namespace ScriptClock
