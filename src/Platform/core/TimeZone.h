#pragma once

#include "Platform/core/DateTime.h"

namespace date {
class time_zone;
}

namespace Platform {

/// The rules that turn UTC into the time on the wall somewhere. It starts as UTC. A conversion that would leave the
/// range of dates stops at its end, so "never" can be converted too.
class TimeZone {
public:
  TimeZone() = default;
  /// By its name in the system's database, such as "Asia/Seoul".
  static std::optional<TimeZone> Find(std::string_view name);
  static TimeZone Fixed(TimeSpan offset);
  /// The machine's own; UTC when that cannot be found out. The game asks `Clock::Zone` instead.
  static TimeZone OfSystem();

  TimeSpan OffsetAt(DateTime utc) const;
  DateTime ToLocal(DateTime utc) const;
  /// A time that a change of the clocks skips or repeats is read with the offset from before the change.
  DateTime ToUtc(DateTime local) const;

private:
  const date::time_zone* rules = nullptr;
  TimeSpan fixedOffset;
};

}  // namespace Platform
