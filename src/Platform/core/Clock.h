#pragma once

#include <optional>

#include "Platform/core/TimeZone.h"

namespace Platform {

/// The wall clock and the player's time zone. They are the machine's until a test sets them.
namespace Clock {

DateTime UtcNow();
DateTime LocalNow();
TimeZone Zone();

/// From here on the clock runs with the frames, one second for every sixty, whatever the time scale.
void Set(DateTime utc);
/// Sets the clock that much later, or earlier.
void Advance(TimeSpan span);
void SetZone(TimeZone zone);
/// The time the clock was set to or last read, once a test has set it; none while it is the machine's. A server in the
/// same process keeps the game's time by it: it stands still while the game waits on the server, as the frames do,
/// and it never runs back unless the clock is set back. Safe from any thread.
std::optional<DateTime> Shared();

}  // namespace Clock
}  // namespace Platform
