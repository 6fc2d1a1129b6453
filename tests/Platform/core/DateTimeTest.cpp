/*
 * Checks DateTime at the ends of its range, in calendar sums and as text, then TimeZone around the
 * clock changes of New York, and Clock over stepped frames. Leaving the range throws, while text
 * that is no date and a zone that is not found give an empty optional.
 */
#include <gtest/gtest.h>

#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Record.h"
#include "Platform/core/Time.h"
#include "support/platform/Frames.h"

namespace {

TEST(DateTime, CoversYearOneToYear9999AndNoMore) {
  EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime().Weekday(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime::MaxValue().ToString("yyyyMMdd HHmmss.fffffff"), "99991231 235959.9999999");
  EXPECT_EQ(DateTime().AddSeconds(62'135'596'801), DateTime::FromUnixSeconds(1));
  // Rounds down, not towards zero, which would give 0.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToUnixSeconds(), -1);

  EXPECT_THROW(DateTime().AddSeconds(-1), std::out_of_range);
  // NaN compares false with any bound, so a plain range check would let it through.
  EXPECT_THROW(DateTime().AddDays(NAN), std::out_of_range);
  EXPECT_THROW(DateTime().AddMonths(INT32_MIN), std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
  EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
}

TEST(DateTime, FollowsTheCalendar) {
  // February has no 31st, so the day is cut to the last of the month.
  EXPECT_EQ(DateTime(2023, 12, 31, 8).AddMonths(2), DateTime(2024, 2, 29, 8));
  EXPECT_EQ(DateTime(2024, 12, 31, 23).DayOfYear(), 366);
  EXPECT_EQ(DateTime(2024, 3, 9, 0, 5).ToString("d/M/yy h:mm tt 'day' \\d"), "9/3/24 12:05 AM day d");
  const TimeSpan span = DateTime(2024, 3, 1) - DateTime(2024, 3, 2, 3, 4, 5);
  // Each part carries the sign of the whole span.
  EXPECT_EQ(std::tuple(span.Days(), span.Hours(), span.Minutes(), span.Seconds()), std::tuple(-1, -3, -4, -5));
}

TEST(DateTime, ParsesDatesAndRefusesWhatIsNotOne) {
  EXPECT_EQ(DateTime::Parse("2024/3/9"), DateTime(2024, 3, 9));
  EXPECT_EQ(DateTime::Parse("2024.03.09 17:05"), DateTime(2024, 3, 9, 17, 5));
  // An offset is taken off to reach UTC: 01:05 at +09:00 is 16:05 on the day before.
  EXPECT_EQ(DateTime::Parse("2024-03-09T01:05:30.25+09:00"), DateTime(2024, 3, 8, 16, 5, 30).AddMilliseconds(250));
  for (const char* text : {"", "2023-02-29", "0000-01-01", "2024-03-09 24:00", "2024-03-09T", "2024-03-09 10:00 x"})
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;

  EXPECT_EQ(ToJson(DateTime()), R"("0001-01-01T00:00:00")");
  EXPECT_EQ(FromJson<DateTime>(ToJson(DateTime::MaxValue()), "date"), DateTime::MaxValue());
}

TEST(TimeZone, FollowsTheChangesOfTheClocks) {
  const TimeZone newYork = TimeZone::Find("America/New_York").value();
  EXPECT_EQ(newYork.ToLocal(DateTime(2024, 3, 10, 6, 59)), DateTime(2024, 3, 10, 1, 59));
  EXPECT_EQ(newYork.ToLocal(DateTime(2024, 3, 10, 7, 0)), DateTime(2024, 3, 10, 3, 0));
  // 2:30 is skipped that night, so the offset before the change, -5 hours, applies.
  EXPECT_EQ(newYork.ToUtc(DateTime(2024, 3, 10, 2, 30)), DateTime(2024, 3, 10, 7, 30));
  // 1:30 comes twice; the first, still in summer time at -4 hours, is meant.
  EXPECT_EQ(newYork.ToUtc(DateTime(2024, 11, 3, 1, 30)), DateTime(2024, 11, 3, 5, 30));
  // The offset would lead before year one, so the result stops there instead of throwing.
  EXPECT_EQ(newYork.ToLocal(DateTime()), DateTime());
  EXPECT_FALSE(TimeZone::Find("Nowhere/Land"));
}

TEST(Clock, OnceSetRunsWithTheFramesWhateverTheTimeScale) {
  EXPECT_GT(Clock::UtcNow().Year(), 2020);
  StepFrames(7);
  Clock::Set(DateTime(2030, 1, 1));
  Clock::SetZone(TimeZone::Fixed(TimeSpan::FromHours(9)));
  Time::SetScale(0);
  StepSeconds(2);
  Clock::Advance(TimeSpan::FromDays(1));
  // The seven frames before Set leave no trace: 9 hours of zone, one day and 2 seconds are all
  // that is added.
  EXPECT_EQ(Clock::LocalNow(), DateTime(2030, 1, 2, 9, 0, 2));
}

}  // namespace
