/*
 * Shifts dates between UTC and local time by an offset taken from the date library's zone when
 * `rules` is set, and from `fixedOffset` otherwise.
 */
#include "Platform/core/TimeZone.h"

#include <date/tz.h>

#include <algorithm>
#include <cstdlib>

namespace Platform {
namespace {

DateTime ShiftWithinRange(DateTime date, TimeSpan shift) {
  // The limits are the distances from this date to both ends, so the sum can't pass them: one hour
  // before the maximum, a shift of +9 h moves it by one.
  return date + std::clamp(shift, DateTime::MinValue() - date, DateTime::MaxValue() - date);
}

TimeSpan OffsetOf(const date::sys_info& period) {
  return TimeSpan::FromSeconds(static_cast<double>(period.offset.count()));
}

}  // namespace

std::optional<TimeZone> TimeZone::Find(std::string_view name) {
  try {
    TimeZone zone;
    // Throws for an unknown name; the library's database owns the zone, so copies share the
    // pointer.
    zone.rules = date::locate_zone(std::string(name));
    return zone;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

TimeZone TimeZone::Fixed(TimeSpan offset) {
  TimeZone zone;
  zone.fixedOffset = offset;
  return zone;
}

TimeZone TimeZone::OfSystem() {
  // Skips the leading colon of a value like ":Asia/Seoul"; an unknown name falls through to the
  // system's zone.
  if (const char* name = std::getenv("TZ"))
    if (const std::optional<TimeZone> named = Find(name + (*name == ':' ? 1 : 0))) return *named;
  try {
    TimeZone zone;
    zone.rules = date::current_zone();
    return zone;
  } catch (const std::runtime_error&) {
    return {};
  }
}

TimeSpan TimeZone::OffsetAt(DateTime utc) const {
  if (!rules) return fixedOffset;
  return OffsetOf(rules->get_info(date::sys_seconds(std::chrono::seconds(utc.ToUnixSeconds()))));
}

DateTime TimeZone::ToLocal(DateTime utc) const { return ShiftWithinRange(utc, OffsetAt(utc)); }

DateTime TimeZone::ToUtc(DateTime local) const {
  const date::local_seconds onTheWall(std::chrono::seconds(local.ToUnixSeconds()));
  // `first` is the sole period for an ordinary time; where clocks jump from +1 to +2 at 2:00, 2:30
  // becomes 1:30 UTC.
  return ShiftWithinRange(local, -(rules ? OffsetOf(rules->get_info(onTheWall).first) : fixedOffset));
}

}  // namespace Platform
