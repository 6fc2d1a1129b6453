/*
 * Parses month-and-day texts, places them in the current year and tests whether a date lies
 * between two of them, ignoring its year.
 */
#include "Ferrow/common/utils/Period.h"

#include <algorithm>

#include "Ferrow/events/MNTimer.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Text.h"

namespace Modules {

using namespace Platform;

Period::Date::Date(std::string_view str) {
  if (!IsValidStr(str)) return;
  // The shape check guarantees two digits in both places, so each parse has a value to
  // dereference.
  Month = *Text::ParseInt(str.substr(0, 2));
  Day = *Text::ParseInt(str.substr(3, 2));
  isValid = true;
}

bool Period::Date::IsValidStr(std::string_view str) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return str.size() == 5 && str[2] == '-' && isDigit(str[0]) && isDigit(str[1]) && isDigit(str[3]) && isDigit(str[4]);
}

DateTime Period::Date::ToCurrentYearTimeUTC() const {
  const int year = Clock::UtcNow().Year();
  // The month is clamped first because the day's limit depends on it: "13-45" becomes 31 December.
  const int month = std::clamp(Month, 1, 12);
  return DateTime(year, month, std::clamp(Day, 1, DateTime::DaysInMonth(year, month)));
}

DateTime Period::Date::ToCurrentYearTimePST() const { return MNTimer::UTC_To_PST(ToCurrentYearTimeUTC()); }

bool Period::IsValid(DateTime time) const {
  if (!startDate.IsValid() || !endDate.IsValid()) return false;
  const int m = time.Month();
  const int d = time.Day();
  if (m < startDate.Month || m > endDate.Month) return false;
  // Days matter only in the border months: for "03-25" to "04-05", 24 March fails here.
  if (m == startDate.Month && d < startDate.Day) return false;
  if (m == endDate.Month && d > endDate.Day) return false;
  return true;
}

}  // namespace Modules
