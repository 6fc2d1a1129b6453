/*
 * Writes purchase times to the minute and reads them back, refusing impossible dates instead of
 * adjusting them.
 */
#include "Ferrow/shop/PurchaseTime.h"

#include <cstdio>

std::string FormatPurchaseTime(Platform::DateTime time) { return time.ToString("MM/dd/yyyy HH:mm"); }

std::optional<Platform::DateTime> ParsePurchaseTime(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  const std::string copy(text);
  const int read =
      std::sscanf(copy.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &tail);
  // Five fields mean no seconds, six mean seconds were given; a character right after the seconds
  // makes seven and is refused.
  if (read != 5 && read != 6) return std::nullopt;
  // The month and year are tested first, because DaysInMonth needs valid ones.
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > Platform::DateTime::DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return Platform::DateTime(year, month, day, hour, minute, second);
}
