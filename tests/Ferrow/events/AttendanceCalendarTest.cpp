/*
 * Checks that attendance is counted by local calendar date, not by elapsed hours, and that a gap
 * or the calendar's end breaks a streak. The fixture pins the zone and installs one calendar. Each
 * streak test then saves a streak, sets the server's time and asks for the due day. All of this is
 * shared global state, so setup rebuilds it for every test.
 */
#include "Ferrow/events/AttendanceCalendar.h"

#include <gtest/gtest.h>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"

namespace {

/// A week's calendar 1 that pays something every day, and a player in Los Angeles.
class AttendanceRules : public testing::Test {
protected:
  void SetUp() override {
    zone = *TimeZone::Find("America/Los_Angeles");
    Clock::SetZone(zone);
    // Fresh user data keeps a streak saved by one test out of the next.
    PlayerDataManager::state->userData = std::make_shared<UserData>();
    SpecDataManager& tables = SpecDataManager::Instance();
    tables.specData.reward = std::vector<SpecReward>{{.id = 1, .group_id = 9, .item_id = 2, .reward_count = 50}};
    // These bounds keep the calendar open on every date used here; a test that needs it over moves
    // `end` back.
    SpecAttendanceReward row{.id = 1, .is_active = 1, .day_count = 7, .min_level = 0, .begin = 0, .end = INT32_MAX};
    for (int day = 1; day <= 7; ++day) row.reward_extra.push_back({.day = day, .reward_group_id = 9});
    tables.specData.attendance_reward = std::vector<SpecAttendanceReward>{row};
  }

  // Takes Los Angeles wall time: 23:30 on 1 November 2026 becomes 07:30 UTC on 2 November.
  void SetServerNow(DateTime local) {
    ServerTime::SetServerTime(static_cast<int>(zone.ToUtc(local).ToUnixSeconds()), "UTC");
  }

  TimeZone zone;
};

TEST_F(AttendanceRules, DaysAreCountedBetweenLocalDatesWhateverTheClocksDo) {
  struct Case {
    DateTime lastLocal, nowLocal;
    int days;
  };
  // The clocks go back an hour on 1 November 2026 and forward on 8 March 2026.
  const Case cases[] = {
      {DateTime(2026, 11, 1), DateTime(2026, 11, 1, 23, 30), 0},
      {DateTime(2026, 11, 1), DateTime(2026, 11, 2, 0, 5), 1},
      {DateTime(2026, 3, 8), DateTime(2026, 3, 8, 23, 59), 0},
      {DateTime(2026, 3, 8), DateTime(2026, 3, 9, 0, 1), 1},
      {DateTime(2026, 10, 31, 23, 59), DateTime(2026, 11, 2, 0, 1), 2},
  };
  // Dividing elapsed time by 24 hours would fail here: the last case spans 25 h 2 min but two
  // dates, the March one 23 h 1 min but one.
  for (const Case& c : cases)
    EXPECT_EQ(Attendance::LocalDaysBetween(zone.ToUtc(c.lastLocal), zone.ToUtc(c.nowLocal)), c.days)
        << c.nowLocal.ToString();
  EXPECT_EQ(Attendance::LocalDayStart(zone.ToUtc(DateTime(2026, 11, 1, 23, 30))), zone.ToUtc(DateTime(2026, 11, 1)));
}

TEST_F(AttendanceRules, TheLastHourOfALongDayIsStillTheDayAlreadyClaimed) {
  // The saved day is the one due next, so the following date yields day 3, not 4.
  LocalUserDataManager::SetAttendanceData(1, 3, 3, zone.ToUtc(DateTime(2026, 11, 1)));
  SetServerNow(DateTime(2026, 11, 1, 23, 30));
  EXPECT_FALSE(Attendance::FindDueRegular()) << "25 hours after midnight is still 1 November";
  SetServerNow(DateTime(2026, 11, 2, 0, 10));
  const auto due = Attendance::FindDueRegular();
  ASSERT_TRUE(due);
  EXPECT_EQ(due->day, 3);
}

TEST_F(AttendanceRules, AMissedDayRestartsTheStreakInsideTheDatesAndEndsItOutside) {
  LocalUserDataManager::SetAttendanceData(1, 4, 4, zone.ToUtc(DateTime(2026, 6, 1)));
  SetServerNow(DateTime(2026, 6, 3, 9));
  // This lookup also writes: after the missed 2 June it puts the saved count back from 4 to 1.
  ASSERT_TRUE(Attendance::FindDueRegular());
  EXPECT_EQ(Attendance::FindDueRegular()->day, 1);
  EXPECT_EQ(LocalUserDataManager::GetAttendanceData(1).dayCount, 1);

  // After the calendar's end a streak already going may go on a day at a time, but a gap or a new one may not.
  auto& row = (*SpecDataManager::Instance().specData.attendance_reward)[0];
  row.end = static_cast<int>(zone.ToUtc(DateTime(2026, 6, 1)).ToUnixSeconds());
  LocalUserDataManager::SetAttendanceData(1, 4, 4, zone.ToUtc(DateTime(2026, 6, 2)));
  EXPECT_EQ(Attendance::FindDueRegular()->day, 4);
  LocalUserDataManager::SetAttendanceData(1, 4, 4, zone.ToUtc(DateTime(2026, 6, 1)));
  EXPECT_FALSE(Attendance::FindDueRegular());
  // No date is missed here, but a streak still at day 1 counts as new.
  LocalUserDataManager::SetAttendanceData(1, 1, 1, zone.ToUtc(DateTime(2026, 6, 2)));
  EXPECT_FALSE(Attendance::FindDueRegular());
}

}  // namespace
