#pragma once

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
/// How far the clock stands ahead of the machine's, as it last read, so that a server in the same process can keep
/// the game's time. Safe from any thread.
TimeSpan Shift();

}  // namespace Clock
}  // namespace Platform
