#pragma once

#include <string_view>

#include "Platform/core/DateTime.h"

/// The server's clock: the time of the last login reply, moved on by the real time that has passed since. Until the
/// first login it runs from the device's clock, and says so through `IsValidServerTime`.
namespace ServerTime {

enum class ServerTimeState { Invalid = 0, Valid = 1 };

/// `serverTimestamp` is the server's wall time in its zone `serverTimeZone`, written as if it were UTC. A blank name is
/// UTC, and so is a name that the zone database does not know.
void SetServerTime(int serverTimestamp, std::string_view serverTimeZone);
/// In UTC.
Platform::DateTime GetServerTime();
/// Fills `ret` in any case; returns whether it comes from the server.
bool TryGetServerTime(Platform::DateTime& ret);
/// Once set, it stays valid for the rest of the run.
bool IsValidServerTime();

}  // namespace ServerTime
