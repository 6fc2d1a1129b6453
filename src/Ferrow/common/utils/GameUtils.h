#pragma once

#include <cstdint>
#include <string>

#include "Platform/core/DateTime.h"
#include "Platform/core/Wait.h"

namespace Platform {
class Label;
}

/// The game's shared toolbox: times and numbers written one way on every screen, conversions between the server's
/// timestamps and dates, and the waits that routines share.
namespace Modules::GameUtils {

using Platform::DateTime;

// Timestamps are whole seconds since 1970-01-01 00:00:00 UTC, as the server and the save keep them.

/// 1970-01-01 00:00:00 UTC.
DateTime Epoch();
DateTime ConvertToDateTime(int value);
/// `value` is taken as UTC, whatever it was made in. Truncated toward zero; a date past the 32-bit range gives the
/// nearest end of it rather than a wrapped number.
int ConvertToTimestamp(DateTime value);
float ConvertToTimestampDouble(DateTime value);
DateTime UnixTimeStampToDateTime(double unixTimeStamp);
/// Whole days from the midnight that began `startDate` to `curDate`, truncated toward zero. Both must be in one zone.
int GetDurationDay(DateTime startDate, DateTime curDate);

// Countdowns, in whole seconds. The day formats are translated once per run: a change of language keeps them.

/// "00:00:00" at 0 or less, "mm:ss" under an hour, "hh:mm:ss" under a day, then "TIME_FORMAT" with days and hours.
void SetLocalizedTimeFormat(Platform::Label& text, std::int64_t time);
/// The age of a guild message: "TIME_FORMAT0_TEAM" up to a second, then "TIME_FORMAT3_TEAM" (minutes, seconds),
/// "TIME_FORMAT2_TEAM" (hours, minutes) and "TIME_FORMAT1_TEAM" (days, hours).
void SetLocalizedTimeFormatLocal(Platform::Label& text, std::int64_t time);
/// "hh:mm:ss", "mm:ss" with `enableSimple` under an hour, "Dd:hh:mm:ss" from a day on.
std::string ConvertToTimeFormatString(int time, bool enableSimple = false);
/// "hh:mm:ss", or "DD hhH" from a day on.
std::string ConvertToTimeFormatString2(int time);

// Counts and prices, grouped by thousands with the separator of the device's culture.

/// The group separator of the device's language and country, which `Platform::DeviceInfo` holds.
std::string_view GroupSeparator();
std::string GetCurrencyNumberString(int number);
std::string GetCurrencyNumberString(unsigned number);
/// Rounded to a whole number, halves away from zero.
std::string GetCurrencyNumberString(double number);
void GetThousandCommaText(Platform::Label& txtValue, int value);
/// The decimal digit of `num` at `place`, counted from the right from 0. `place` must be below the number of digits.
int UnitsOfCount(int num, int place);

/// Waits that routines share instead of making one per wait. A wait can be awaited by any number of routines at once:
/// each keeps its own count of what is left.
namespace YieldInstructionCache {

/// Until this frame has been drawn.
extern const Platform::Wait WaitForEndOfFrame;
extern const Platform::Wait WaitForFixedUpdate;
/// The one wait of that many seconds of game time; durations are told apart exactly, so 0.5 and 0.50001 differ.
/// The reference stays good for the rest of the run.
const Platform::Wait& WaitForSeconds(float seconds);

}  // namespace YieldInstructionCache
}  // namespace Modules::GameUtils
