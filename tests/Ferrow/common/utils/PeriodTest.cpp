/*
 * Checks month-and-day windows against calendar days, and how a single date is read from text and
 * placed in a year. The first two tests build a window and ask IsValid about given days; the last
 * two use Period::Date alone. Only the last test sets the clock, and each conversion there takes
 * its year from the latest Set.
 */
#include "Ferrow/common/utils/Period.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"

namespace {

using Modules::Period;
using Platform::DateTime;

struct WindowCase {
  const char* start;
  const char* end;
  int month;
  int day;
  bool holds;
};

TEST(Period, HoldsFromItsFirstToItsLastDay) {
  const WindowCase cases[] = {
      {"03-10", "03-20", 3, 9, false},  {"03-10", "03-20", 3, 10, true},  {"03-10", "03-20", 3, 20, true},
      {"03-10", "03-20", 3, 21, false}, {"03-25", "04-05", 3, 24, false}, {"03-25", "04-05", 3, 25, true},
      {"03-25", "04-05", 3, 31, true},  {"03-25", "04-05", 4, 1, true},   {"03-25", "04-05", 4, 5, true},
      {"03-25", "04-05", 4, 6, false},  {"03-25", "04-05", 4, 20, false}, {"01-01", "12-31", 7, 4, true},
      {"03-25", "04-05", 2, 28, false}, {"03-25", "04-05", 5, 1, false},
  };
  // Each day is asked at 13:00, so the true for 03-20 shows that the end day counts past its
  // midnight.
  for (const WindowCase& c : cases)
    EXPECT_EQ(Period(c.start, c.end).IsValid(DateTime(2024, c.month, c.day, 13)), c.holds)
        << c.start << ".." << c.end << " on " << c.month << "-" << c.day;
}

TEST(Period, AWindowOverTheNewYearOrWithABadDateNeverHolds) {
  // The end comes before the start and the window does not wrap, so December and January days are
  // refused alike.
  const Period overNewYear("11-20", "02-10");
  const Period shortStart("3-10", "03-20");
  const Period missingEnd("03-10", "");
  // 2024 is a leap year: the loop asks about 366 days and ends when AddDays reaches 2025.
  for (DateTime day(2024, 1, 1); day.Year() == 2024; day = day.AddDays(1)) {
    EXPECT_FALSE(overNewYear.IsValid(day)) << day.ToString();
    EXPECT_FALSE(shortStart.IsValid(day)) << day.ToString();
    EXPECT_FALSE(missingEnd.IsValid(day)) << day.ToString();
  }
  // Shows that a good window built from numbers or from two dates does hold.
  EXPECT_TRUE(Period(3, 10, 3, 20).IsValid(DateTime(2024, 3, 15)));
  EXPECT_TRUE(Period(Period::Date(3, 10), Period::Date("03-20")).IsValid(DateTime(2024, 3, 15)));
}

TEST(PeriodDate, ReadsOnlyTheMonthDayShape) {
  // The shape check looks at digits and dash, not at the calendar, so month 13 passes.
  EXPECT_TRUE(Period::Date::IsValidStr("13-45"));
  for (const char* text : {"", "3-10", "03/10", "03-1a", "03-100", " 3-10", "+3-10"})
    EXPECT_FALSE(Period::Date::IsValidStr(text)) << text;
  const Period::Date date("04-05");
  EXPECT_TRUE(date.IsValid());
  EXPECT_EQ(date.Month, 4);
  EXPECT_EQ(date.Day, 5);
  // Text of the wrong shape leaves both numbers at 0, not a half-read 4 and 5.
  const Period::Date bad("4-5");
  EXPECT_FALSE(bad.IsValid());
  EXPECT_EQ(bad.Month, 0);
  EXPECT_EQ(bad.Day, 0);
}

TEST(PeriodDate, BecomesARealDayOfThisUtcYear) {
  Clock::Set(DateTime(2023, 12, 31, 23, 30));
  EXPECT_EQ(Period::Date(3, 10).ToCurrentYearTimeUTC(), DateTime(2023, 3, 10));
  // A day that the year lacks, or one out of range, becomes the nearest real one.
  EXPECT_EQ(Period::Date(2, 29).ToCurrentYearTimeUTC(), DateTime(2023, 2, 28));
  EXPECT_EQ(Period::Date("13-45").ToCurrentYearTimeUTC(), DateTime(2023, 12, 31));
  EXPECT_EQ(Period::Date("00-00").ToCurrentYearTimeUTC(), DateTime(2023, 1, 1));
  EXPECT_EQ(Period::Date(4, 31).ToCurrentYearTimeUTC(), DateTime(2023, 4, 30));
  Clock::Set(DateTime(2024, 1, 1));
  EXPECT_EQ(Period::Date(2, 29).ToCurrentYearTimeUTC(), DateTime(2024, 2, 29));
  // Midnight UTC is the evening before in Los Angeles: eight hours behind in winter, seven in summer.
  EXPECT_EQ(Period::Date(1, 10).ToCurrentYearTimePST(), DateTime(2024, 1, 9, 16));
  EXPECT_EQ(Period::Date(7, 10).ToCurrentYearTimePST(), DateTime(2024, 7, 9, 17));
}

}  // namespace
