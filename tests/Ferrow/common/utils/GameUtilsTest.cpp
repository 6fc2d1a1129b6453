/*
 * Checks the helpers that turn times and numbers into text, the conversions between dates and
 * timestamps, and the shared waits for routines. Most tests are tables of inputs and exact
 * results, chosen at the points where the format or the rounding changes. Helpers that write to a
 * label are wrapped in small functions that return its text. Number formats depend on the current
 * device's language and country, which the grouping test changes as it goes.
 */
#include "Ferrow/common/utils/GameUtils.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Routine.h"
#include "Platform/device/DeviceInfo.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "support/platform/Frames.h"

namespace GameUtils = Modules::GameUtils;

namespace {

Label& NewLabel() { return Node::Create("Text").Add<Label>(); }

// Makes a new label for each call, so no text from an earlier case can be mistaken for a result.
std::string Countdown(std::int64_t time) {
  Label& label = NewLabel();
  GameUtils::SetLocalizedTimeFormat(label, time);
  return label.Text();
}

std::string Age(std::int64_t time) {
  Label& label = NewLabel();
  GameUtils::SetLocalizedTimeFormatLocal(label, time);
  return label.Text();
}

TEST(GameUtilsTime, CountdownsShowMinutesThenHoursThenDays) {
  // Below an hour there are two fields, yet 0 and negative times show three. From a day on,
  // minutes and seconds are dropped: 90061 is 86400 + 3600 + 61 and reads "1d 1h".
  const std::pair<std::int64_t, std::string> cases[] = {
      {-5, "00:00:00"}, {0, "00:00:00"},    {59, "00:59"},
      {3599, "59:59"},  {3600, "01:00:00"}, {86399, "23:59:59"},
      {86400, "1d 0h"}, {90061, "1d 1h"},   {100 * 86400 + 23 * 3600, "100d 23h"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(Countdown(time), text) << time;
}

TEST(GameUtilsTime, AMessageAgeUsesTheTeamTerms) {
  // Ages below 2 seconds are "Just now". Above that the two largest units are shown and the rest
  // is cut off, like the 59 seconds in the last case.
  const std::pair<std::int64_t, std::string> cases[] = {
      {0, "Just now"},       {1, "Just now"},     {2, "0m 2s ago"},
      {3599, "59m 59s ago"}, {3600, "1h 0m ago"}, {86400 + 7200 + 59, "1d 2h ago"},
  };
  for (const auto& [time, text] : cases) EXPECT_EQ(Age(time), text) << time;
}

TEST(GameUtilsTime, TheDayFormatIsTranslatedOnceForTheRun) {
  Localization::Override("TIME_FORMAT", "{0} Tage {1} Std.");
  EXPECT_EQ(Countdown(2 * 86400 + 3600), "2 Tage 1 Std.");
  // The format was kept at the countdown above, so a later change of the text has no effect.
  Localization::Override("TIME_FORMAT", "{0}j {1}h");
  EXPECT_EQ(Countdown(2 * 86400 + 3600), "2 Tage 1 Std.");
}

TEST(GameUtilsTime, TimeStringsWithoutTerms) {
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString(0, true), "00:00");
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString(0), "00:00:00");
  // The flag leaves out the hours when there are none: 61 seconds are "01:01" with it and
  // "00:01:01" without.
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString(61, true), "01:01");
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString(61), "00:01:01");
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "2d:03:04:05");
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString2(-1), "00:00:00");
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString2(86399), "23:59:59");
  // This variant shows just days and hours from a day on, so the 59 seconds vanish.
  EXPECT_EQ(GameUtils::ConvertToTimeFormatString2(86400 + 5 * 3600 + 59), "1D 05H");
}

TEST(GameUtilsTime, TimestampsRoundTripAndTruncate) {
  for (const int n : {0, 1, 1'700'000'000, INT32_MAX})
    EXPECT_EQ(GameUtils::ConvertToTimestamp(GameUtils::ConvertToDateTime(n)), n);
  EXPECT_EQ(GameUtils::ConvertToDateTime(86400), DateTime(1970, 1, 2));
  EXPECT_EQ(GameUtils::ConvertToTimestamp(DateTime(1970, 1, 1).AddMilliseconds(1999)), 1);
  // This is 1.5 seconds before 1970. Cutting toward zero gives -1, where rounding down would give
  // -2.
  EXPECT_EQ(GameUtils::ConvertToTimestamp(DateTime(1969, 12, 31).AddMilliseconds(86400'000 - 1500)), -1);
  // Past 2038 the result stays at the end of the range instead of wrapping into the past.
  EXPECT_EQ(GameUtils::ConvertToTimestamp(DateTime(2040, 1, 1)), INT32_MAX);
  EXPECT_EQ(GameUtils::UnixTimeStampToDateTime(1.5), DateTime(1970, 1, 1).AddMilliseconds(1500));
  EXPECT_FLOAT_EQ(GameUtils::ConvertToTimestampDouble(DateTime(1970, 1, 1).AddMilliseconds(1500)), 1.5f);
}

TEST(GameUtilsTime, DaysCountFromTheStartDatesMidnight) {
  // Two minutes apart but on either side of midnight, which counts as a day. The reverse case
  // below, almost 24 hours within one date, counts as none.
  EXPECT_EQ(GameUtils::GetDurationDay(DateTime(2024, 3, 9, 23, 59), DateTime(2024, 3, 10, 0, 1)), 1);
  EXPECT_EQ(GameUtils::GetDurationDay(DateTime(2024, 3, 9, 0, 1), DateTime(2024, 3, 9, 23, 59)), 0);
  // 2024 is a leap year: from midnight on 28 February to 11:00 on 1 March is 2 days and 11 hours.
  EXPECT_EQ(GameUtils::GetDurationDay(DateTime(2024, 2, 28, 12), DateTime(2024, 3, 1, 11)), 2);
  // Backwards it truncates toward zero too.
  EXPECT_EQ(GameUtils::GetDurationDay(DateTime(2024, 3, 9, 12), DateTime(2024, 3, 8, 12)), 0);
  // From midnight on the 9th back to noon on the 7th is -1.5 days, cut to -1; the case above is
  // -0.5, cut to 0.
  EXPECT_EQ(GameUtils::GetDurationDay(DateTime(2024, 3, 9, 12), DateTime(2024, 3, 7, 12)), -1);
}

TEST(GameUtilsNumbers, CountsAreGroupedTheDevicesWay) {
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(1234567), "1,234,567");
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(-1234), "-1,234");
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(999), "999");
  // Too large for a signed 32-bit integer, where it would turn negative.
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(4'000'000'000u), "4,000,000,000");
  // Halves are rounded away from zero, for negative numbers too. Rounding halves to even would
  // give 2 here and -1,234 below.
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(2.5), "3");
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(-1234.5), "-1,235");
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(0.4), "0");

  DeviceInfo::Current().language = "de";
  DeviceInfo::Current().country = "DE";
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(1234567), "1.234.567");
  Label& label = NewLabel();
  GameUtils::GetThousandCommaText(label, 25000);
  EXPECT_EQ(label.Text(), "25.000");

  // Only the language changes and the country is still DE, yet the separator becomes a no-break
  // space.
  DeviceInfo::Current().language = "fr";
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(1500), "1\u00A0500");
  DeviceInfo::Current().language = "de";
  // The country matters as well: German in Switzerland groups with an apostrophe instead of a
  // point.
  DeviceInfo::Current().country = "CH";
  EXPECT_EQ(GameUtils::GetCurrencyNumberString(1500), "1\u2019500");
}

TEST(GameUtilsNumbers, UnitsOfCountReadsADigitFromTheRight) {
  EXPECT_EQ(GameUtils::UnitsOfCount(1234, 0), 4);
  EXPECT_EQ(GameUtils::UnitsOfCount(1234, 3), 1);
  EXPECT_EQ(GameUtils::UnitsOfCount(7, 0), 7);
  // Places beyond the number's first digit read as 0.
  EXPECT_EQ(GameUtils::UnitsOfCount(7, 2), 0);
}

TEST(YieldInstructionCache, OneWaitPerExactDurationThatManyRoutinesShare) {
  namespace Cache = GameUtils::YieldInstructionCache;
  // Compares addresses: the same duration has to give the very same object, while even a slightly
  // different one gets its own.
  EXPECT_EQ(&Cache::WaitForSeconds(0.5f), &Cache::WaitForSeconds(0.5f));
  EXPECT_NE(&Cache::WaitForSeconds(0.5f), &Cache::WaitForSeconds(0.50001f));
  EXPECT_EQ(Cache::WaitForSeconds(0.5f).kind, Wait::Kind::Seconds);
  EXPECT_EQ(Cache::WaitForEndOfFrame.kind, Wait::Kind::EndOfFrame);
  EXPECT_EQ(Cache::WaitForFixedUpdate.kind, Wait::Kind::FixedStep);

  struct Sleeper : Component {
    Routine Nap(int times) {
      for (int i = 0; i < times; ++i) co_await GameUtils::YieldInstructionCache::WaitForSeconds(0.5f);
      done = true;
    }
    bool done = false;
  };
  Sleeper& first = Node::Create("First").Add<Sleeper>();
  Sleeper& second = Node::Create("Second").Add<Sleeper>();
  // The first sleeper needs 1 second in total and the second 0.5 from a start at 0.25. At 0.75
  // only the second is done, and at 1.05 the first is too.
  first.StartRoutine(first.Nap(2));
  StepSeconds(0.25f);
  second.StartRoutine(second.Nap(1));
  // The shared wait keeps its length: each routine counts down its own.
  StepSeconds(0.5f);
  EXPECT_FALSE(first.done);
  EXPECT_TRUE(second.done);
  StepSeconds(0.3f);
  EXPECT_TRUE(first.done);
}

}  // namespace
