#pragma once

#include <string_view>

#include "Platform/core/DateTime.h"

namespace Modules {

/// A yearly window of days written without a year, such as "03-25" to "04-05", both days included. Design rows switch
/// seasonal content with it.
class Period {
public:
  /// A month and a day, written "MM-dd".
  class Date {
  public:
    Date() = default;
    Date(int month, int day) : Month(month), Day(day), isValid(true) {}
    /// Invalid, with month and day 0, unless the text has the shape "MM-dd".
    explicit Date(std::string_view str);

    /// Five characters, two digits, "-", two digits. The ranges are not checked: "13-45" has the shape.
    static bool IsValidStr(std::string_view str);
    bool IsValid() const { return isValid; }

    /// Midnight UTC of this day in the current UTC year. A day that the year lacks, such as 29 February in a common
    /// year, or a month or day out of range, becomes the nearest real one: month 1 to 12, day up to the month's last.
    Platform::DateTime ToCurrentYearTimeUTC() const;
    /// The same instant on the event calendar's Pacific clock.
    Platform::DateTime ToCurrentYearTimePST() const;

    int Month = 0;
    int Day = 0;

  private:
    bool isValid = false;
  };

  Period(int startMonth, int startDay, int endMonth, int endDay)
      : startDate(startMonth, startDay), endDate(endMonth, endDay) {}
  Period(std::string_view startDateStr, std::string_view endDateStr) : startDate(startDateStr), endDate(endDateStr) {}
  Period(Date startDate, Date endDate) : startDate(startDate), endDate(endDate) {}

  /// Whether the month and day of `time` fall in the window. A window that would run over the new year never holds.
  bool IsValid(Platform::DateTime time) const;

  Date startDate;
  Date endDate;
};

}  // namespace Modules
