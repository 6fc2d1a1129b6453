/*
 * Keeps a scripted game's clock from one launch to the next and moves it while the game runs. A
 * launch gets its start from StartOf, which combines the time kept in the folder with the flags,
 * and hands it to Apply, which sets the process-wide Clock. Carry later moves that same Clock on
 * by a text command. Write and Read are the two ends of one two-line file, so their line order has
 * to stay the same. Bad flags and commands throw with a message, while the parsers themselves
 * return an empty optional.
 */
#include "window/ScriptClock.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/common/utils/ServerTime.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"

namespace ScriptClock {

using namespace Platform;

namespace {

// Reads exactly `count` digits and leaves `at` just past them. A short or non-digit text gives -1,
// which no real reading can give, so callers test for a negative.
int Digits(std::string_view text, size_t& at, size_t count) {
  int value = 0;
  for (size_t end = at + count; at < end; ++at) {
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return -1;
    value = value * 10 + (text[at] - '0');
  }
  return value;
}

}  // namespace

// The Z is a literal and nothing is converted here, so the time passed in must already be UTC.
// Fractions of a second are not written.
std::string Iso(DateTime utc) { return utc.ToString("yyyy-MM-dd'T'HH:mm:ss'Z'"); }

std::optional<Kept> Read(const std::filesystem::path& folder) {
  std::ifstream file(folder / kKeptFile);
  std::string time;
  std::string zone;
  if (!std::getline(file, time)) return std::nullopt;
  // Not checked on purpose of the format: a file with no second line gives a blank zone, which
  // stands for the machine's.
  std::getline(file, zone);
  const std::optional<DateTime> utc = ParseUtc(Text::Trim(time));
  if (!utc) return std::nullopt;
  return Kept{*utc, std::string(Text::Trim(zone))};
}

void Write(const std::filesystem::path& folder, const Kept& kept) {
  const std::filesystem::path path = folder / kKeptFile;
  const std::filesystem::path written = folder / fmt::format("{}.new", kKeptFile);
  {
    // The inner block closes the stream, and so flushes it, before the rename puts the finished
    // file under its real name.
    std::ofstream file(written, std::ios::trunc);
    file << Iso(kept.utc) << '\n' << kept.zone << '\n';
  }
  std::error_code ignored;
  std::filesystem::rename(written, path, ignored);
}

std::optional<DateTime> ParseUtc(std::string_view text) { return DateTime::Parse(Text::Trim(text)); }

std::optional<TimeSpan> ParseSpan(std::string_view text) {
  text = Text::Trim(text);
  if (text.empty()) return std::nullopt;
  TimeSpan total;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // Fails on a missing number, as in "h" or "-5s", and on a number with no unit, as in "90".
    // Since a sign is never accepted, the total can't go below zero.
    if (at == start || at == text.size()) return std::nullopt;
    const std::optional<std::int64_t> count = Text::ParseLong(text.substr(start, at - start));
    if (!count) return std::nullopt;
    const auto amount = static_cast<double>(*count);
    // Steps past the unit as it reads it. "1d2h30m" takes three rounds and adds up to 26 hours 30
    // minutes; a repeated unit simply adds again.
    switch (text[at++]) {
      case 's': total = total + TimeSpan::FromSeconds(amount); break;
      case 'm': total = total + TimeSpan::FromMinutes(amount); break;
      case 'h': total = total + TimeSpan::FromHours(amount); break;
      case 'd': total = total + TimeSpan::FromDays(amount); break;
      default: return std::nullopt;
    }
  }
  return total;
}

std::optional<TimeZone> ParseZone(std::string_view text) {
  text = Text::Trim(text);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    size_t at = 1;
    const int hours = Digits(text, at, 2);
    int minutes = 0;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size()) minutes = Digits(text, at, 2);
    // The last test rejects leftover text, as in "+09:000". "-09:30" and "-0930" both pass and
    // give -(9 * 60 + 30) = -570 minutes.
    if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59 || at != text.size()) return std::nullopt;
    return TimeZone::Fixed(TimeSpan::FromMinutes((text[0] == '-' ? -1 : 1) * (hours * 60 + minutes)));
  }
  return TimeZone::Find(text);
}

Kept StartOf(const std::filesystem::path& folder, std::string_view clock, std::string_view zone,
             std::string_view after) {
  const std::optional<Kept> kept = Read(folder);
  Kept start{kept ? kept->utc : Clock::UtcNow(), kept ? kept->zone : std::string()};
  if (!clock.empty()) {
    const std::optional<DateTime> set = ParseUtc(clock);
    if (!set) throw std::runtime_error(fmt::format("--clock: expected a time such as 2027-01-04T09:59:30Z"));
    if (kept && *set < kept->utc)
      throw std::runtime_error(
          fmt::format("--clock: the data folder's clock is already at {}; it does not run back", Iso(kept->utc)));
    start.utc = *set;
  }
  // Added after `clock` is settled, so the two combine: a clock of 10:00 and "15m" start at 10:15.
  if (!after.empty()) {
    const std::optional<TimeSpan> span = ParseSpan(after);
    if (!span) throw std::runtime_error("--after: expected a span such as 90s, 15m, 2h, 3d or 1d2h30m");
    start.utc = start.utc + *span;
  }
  if (!zone.empty()) {
    // Parsed only to reject a bad name early; the text itself is what is kept, and Apply parses it
    // again.
    if (!ParseZone(zone)) throw std::runtime_error(fmt::format("--zone: no time zone \"{}\"", zone));
    start.zone = std::string(zone);
  }
  return start;
}

void Apply(const Kept& kept) {
  Clock::Set(kept.utc);
  // A blank zone leaves the Clock's own zone alone.
  if (!kept.zone.empty())
    if (const std::optional<TimeZone> zone = ParseZone(kept.zone)) Clock::SetZone(*zone);
}

void Carry(std::string_view command, std::string& zone) {
  command = Text::Trim(command);
  const size_t gap = command.find(' ');
  const std::string_view verb = command.substr(0, gap);
  const std::string_view value = gap == command.npos ? std::string_view() : Text::Trim(command.substr(gap + 1));
  TimeSpan span;
  if (verb == "zone") {
    const std::optional<TimeZone> found = ParseZone(value);
    if (!found) throw std::runtime_error(fmt::format("no time zone \"{}\"", value));
    Clock::SetZone(*found);
    zone = std::string(value);
    return;
  }
  if (verb == "advance") {
    const std::optional<TimeSpan> parsed = ParseSpan(value);
    if (!parsed) throw std::runtime_error(fmt::format("\"{}\" is not a span such as 90s, 15m, 2h or 3d", value));
    span = *parsed;
  } else if (verb == "set") {
    const std::optional<DateTime> set = ParseUtc(value);
    if (!set) throw std::runtime_error(fmt::format("\"{}\" is not a time such as 2027-01-04T09:59:30Z", value));
    // Turned into a span so that both verbs share the move below: at 10:00, a set to 10:30
    // advances 30 minutes. Setting the present time is a span of zero and passes.
    span = *set - Clock::UtcNow();
    if (span < TimeSpan()) throw std::runtime_error(fmt::format("the clock is already past {}", value));
  } else {
    throw std::runtime_error(fmt::format("\"{}\": expected advance, set or zone", command));
  }
  // Reached only once the command has parsed, so one that throws leaves the clock where it was.
  Clock::Advance(span);
  // The server time from the login runs on with the frames; it moves with the clock, as if the time had passed.
  if (ServerTime::IsValidServerTime())
    ServerTime::SetServerTime(Modules::GameUtils::ConvertToTimestamp(ServerTime::GetServerTime() + span), "");
}

}  // namespace ScriptClock
