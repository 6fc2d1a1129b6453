#include "Ferrow/events/MNTimer.h"

#include <gmock/gmock.h>

#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"

namespace {

TEST(MNTimer, ThePacificClockFollowsDaylightSavingWhereverThePlayerIs) {
  const std::pair<DateTime, DateTime> cases[] = {
      {DateTime(2024, 3, 10, 9, 59), DateTime(2024, 3, 10, 1, 59)},
      {DateTime(2024, 3, 10, 10, 0), DateTime(2024, 3, 10, 3, 0)},
      {DateTime(2024, 11, 3, 8, 59), DateTime(2024, 11, 3, 1, 59)},
      {DateTime(2024, 11, 3, 9, 0), DateTime(2024, 11, 3, 1, 0)},
  };
  for (const auto& [utc, pacific] : cases) EXPECT_EQ(MNTimer::UTC_To_PST(utc), pacific) << utc.ToString();

  Clock::SetZone(*TimeZone::Find("Asia/Seoul"));
  Clock::Set(DateTime(2024, 1, 1, 6));
  EXPECT_EQ(MNTimer::CurrentTimePST(), DateTime(2023, 12, 31, 22));
}

}  // namespace
