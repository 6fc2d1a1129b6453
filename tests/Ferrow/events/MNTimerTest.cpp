#include "Ferrow/events/MNTimer.h"

#include <gmock/gmock.h>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Time.h"
#include "support/platform/Frames.h"

namespace {

/// Sets the wall clock so that the Pacific clock reads `pacific`.
void SetPacificNow(DateTime pacific) { Clock::Set(TimeZone::Find("America/Los_Angeles")->ToUtc(pacific)); }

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
  // Seoul's 09:00 on 2 July is midnight UTC, 17:00 of the day before in Los Angeles.
  EXPECT_EQ(MNTimer::LOCAL_TO_PST(DateTime(2024, 7, 2, 9)), DateTime(2024, 7, 1, 17));
}

TEST(MNTimer, TheBuiltInRulesChangeTheClocksAtTheirOwnHours) {
  // Daylight time starts at 03:00 standard time on the second Sunday of March, an hour after the database's rule.
  const std::pair<DateTime, DateTime> cases[] = {
      {DateTime(2024, 1, 15, 12), DateTime(2024, 1, 15, 4)},
      {DateTime(2024, 3, 10, 10, 59), DateTime(2024, 3, 10, 2, 59)},
      {DateTime(2024, 3, 10, 11, 0), DateTime(2024, 3, 10, 4, 0)},
      {DateTime(2024, 7, 1, 12), DateTime(2024, 7, 1, 5)},
      {DateTime(2024, 11, 3, 8, 59), DateTime(2024, 11, 3, 1, 59)},
      {DateTime(2024, 11, 3, 9, 0), DateTime(2024, 11, 3, 1, 0)},
  };
  for (const auto& [utc, pacific] : cases) EXPECT_EQ(MNTimer::BuiltInPacificToLocal(utc), pacific) << utc.ToString();
}

TEST(MNTimer, WeekdaysOfTheTablesRunFromMondayToSunday) {
  EXPECT_EQ(MNTimer::DayWeekToSpecWeek(DayOfWeek::Sunday), 7);
  EXPECT_EQ(MNTimer::DayWeekToSpecWeek(DayOfWeek::Monday), 1);
  EXPECT_EQ(MNTimer::DayWeekToSpecWeek(DayOfWeek::Saturday), 6);

  // Sunday 23:30 in Los Angeles is already Monday in UTC.
  Clock::Set(DateTime(2024, 6, 10, 6, 30));
  EXPECT_EQ(MNTimer::GetCurrentSpecWeekDay(), 7);

  const DateTime wednesday(2024, 6, 12, 15, 20);
  const DateTime thursday(2024, 6, 13, 8);
  const DateTime sunday(2024, 6, 16, 10);
  struct Case {
    int day;
    bool isBegin;
    DateTime ref;
    DateTime expected;
  };
  const Case cases[] = {
      {3, true, wednesday, DateTime(2024, 6, 12)},
      {3, true, thursday, DateTime(2024, 6, 19)},
      {3, false, wednesday, DateTime(2024, 6, 12, 23, 59, 59)},
      {7, false, sunday, DateTime(2024, 6, 16, 23, 59, 59)},
      {1, true, sunday, DateTime(2024, 6, 17)},
      {0, true, wednesday, DateTime(2024, 6, 16)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MNTimer::DayOfWeekToDateTime(c.day, c.isBegin, c.ref), c.expected) << c.day << " " << c.ref.ToString();

  // Without a reference it counts from the Pacific clock's today.
  EXPECT_EQ(MNTimer::DayOfWeekToDateTime(1, true), DateTime(2024, 6, 10));
}

TEST(MNTimer, WeeksOfTheYearAroundTheNewYear) {
  const std::pair<DateTime, std::pair<int, int>> cases[] = {
      // 2021 began on a Friday: its first three days belong to the last week of 2020, but keep their own year.
      {DateTime(2021, 1, 1), {2021, 53}},
      {DateTime(2021, 1, 3), {2021, 53}},
      {DateTime(2021, 1, 4), {2021, 1}},
      // 2024 began on a Monday, and its last Monday starts a week 53 rather than the next year's first.
      {DateTime(2024, 1, 1), {2024, 1}},
      {DateTime(2024, 12, 29), {2024, 52}},
      {DateTime(2024, 12, 30), {2024, 53}},
      {DateTime(2025, 1, 1), {2025, 1}},
      {DateTime(2023, 1, 1), {2023, 52}},
      {DateTime(2023, 1, 2), {2023, 1}},
  };
  for (const auto& [date, yearWeek] : cases) EXPECT_EQ(MNTimer::GetYearWeek(date), yearWeek) << date.ToString();

  // On the Pacific clock, which is still in the old year when UTC is not.
  Clock::Set(DateTime(2025, 1, 1, 5));
  EXPECT_EQ(MNTimer::GetCurrentYearWeek(), std::pair(2024, 53));
}

TEST(MNTimer, TheShopsWeekIndexStartsAgainOnSundays) {
  const std::pair<DateTime, int> cases[] = {
      {DateTime(2024, 1, 1), 1},  // Monday, day 1
      {DateTime(2024, 1, 7), 1},  // Sunday, day 7
      {DateTime(2024, 1, 8), 2},  // Monday, day 8
      {DateTime(2023, 1, 1), 0},  // Sunday, day 1
      {DateTime(2023, 1, 2), 2},  // Monday, day 2
  };
  for (const auto& [date, week] : cases) EXPECT_EQ(MNTimer::GetCurrentWeek(date), week) << date.ToString();
}

TEST(MNTimer, TheSeasonEndsAtTheNextPacificMonth) {
  SetPacificNow(DateTime(2024, 4, 30, 23, 59, 30));
  EXPECT_DOUBLE_EQ(MNTimer::GetSeasonPassTime(), 30);
  SetPacificNow(DateTime(2024, 4, 1));
  EXPECT_DOUBLE_EQ(MNTimer::GetSeasonPassTime(), 30 * 86400.);
  // Between Pacific wall readings: the change of the clocks in March does not shorten the count.
  SetPacificNow(DateTime(2024, 3, 1));
  EXPECT_DOUBLE_EQ(MNTimer::GetSeasonPassTime(), 31 * 86400.);
}

TEST(MNTimer, ServerCountdownsAndChatAgesRunOnTheirOwnClocks) {
  Clock::Set(DateTime(2024, 5, 1, 12));
  ServerTime::SetServerTime(static_cast<int>(DateTime(2024, 5, 1, 12, 0, 10).ToUnixSeconds()), "UTC");
  const std::int64_t end = DateTime(2024, 5, 1, 12, 1, 0).ToUnixSeconds();
  EXPECT_DOUBLE_EQ(MNTimer::GetRemainTimeServer(end), 50);
  StepSeconds(60);
  EXPECT_DOUBLE_EQ(MNTimer::GetRemainTimeServer(end), -10);

  Clock::Set(DateTime(2024, 5, 1, 13));
  const std::int64_t minuteAgo = DateTime(2024, 5, 1, 12, 59).ToUnixMilliseconds();
  EXPECT_DOUBLE_EQ(MNTimer::GetChatTimer(minuteAgo), 60);
  EXPECT_DOUBLE_EQ(MNTimer::GetChatTimer(minuteAgo + 999), 60);
}

TEST(MNTimer, ACollectEventOfLastWeekHasRunOutOnMondayMorning) {
  SpecCollectionEvent sundayEnd;
  sundayEnd.end_weekday = 7;
  SpecCollectionEvent fridayEnd;
  fridayEnd.end_weekday = 5;
  SpecDataManager::Instance().specData.collection_event = std::vector{sundayEnd, fridayEnd};

  struct Case {
    DateTime now;
    std::string_view began;
    int eventId;
    bool hasRunOut;
  };
  const Case cases[] = {
      // Began on a Wednesday afternoon: still running on Sunday night, over from Monday 00:00.
      {DateTime(2024, 6, 16, 23, 59), "2024-06-12 15:00:00", 1, false},
      {DateTime(2024, 6, 17, 0, 1), "2024-06-12 15:00:00", 1, true},
      // The second row ends on Friday.
      {DateTime(2024, 6, 14, 20), "2024-06-12 15:00:00", 2, false},
      {DateTime(2024, 6, 15, 8), "2024-06-12 15:00:00", 2, true},
      // Begun on a Sunday, it belongs to the week that began the Monday before.
      {DateTime(2024, 6, 17, 1), "2024-06-16 10:00:00", 1, true},
      {DateTime(2024, 6, 17, 1), "2024-06-12 15:00:00", 3, false},
  };
  for (const Case& c : cases) {
    SetPacificNow(c.now);
    EXPECT_EQ(MNTimer::RemainTime(c.began, c.eventId), c.hasRunOut) << c.now.ToString() << " " << c.began;
  }
  // Today, when no day is given.
  SetPacificNow(DateTime(2024, 6, 12, 10));
  EXPECT_FALSE(MNTimer::RemainTime("", 1));
}

TEST(MNTimer, TheRankingsFallDueOnTheFrameClock) {
  MNTimer& timer = MNTimer::Instance();
  EXPECT_FALSE(timer.isRankRefresh);
  EXPECT_TRUE(timer.isRankGuildRefresh);

  timer.ResetGuildRankTimer();
  EXPECT_FALSE(timer.isRankGuildRefresh);
  StepSeconds(299);
  EXPECT_FALSE(timer.isRankRefresh);
  EXPECT_FALSE(timer.isRankGuildRefresh);
  StepSeconds(2);
  EXPECT_TRUE(timer.isRankRefresh);
  EXPECT_TRUE(timer.isRankGuildRefresh);

  timer.ResetRankTimer();
  EXPECT_FALSE(timer.isRankRefresh);
  EXPECT_FLOAT_EQ(timer.rankTime, static_cast<float>(Time::Now()) + 300);
}

/// A cached players' ranking of uids and scores, ranked in that order.
void CacheRanking(std::initializer_list<std::pair<int, int>> rows, int myRankIdx) {
  RequestPacket_GlobalRank ranking;
  for (const auto& [uid, score] : rows) {
    RankInfo row;
    row.uid = uid;
    row.score = score;
    row.rank = static_cast<int>(ranking.ranking_list.size()) + 1;
    ranking.ranking_list.push_back(row);
  }
  ranking.my_ranking = myRankIdx;
  PlayerDataManager::state->globalRank = ResponPacket_GlobalRank{.globalRankingInfo = ranking};
  PlayerDataManager::state->myRankIdx = myRankIdx;
}

std::vector<std::tuple<int, int, int>> Ranking() {
  std::vector<std::tuple<int, int, int>> rows;
  for (const RankInfo& row : PlayerDataManager::state->globalRank->globalRankingInfo->ranking_list)
    rows.emplace_back(row.uid, row.score, row.rank);
  return rows;
}

TEST(MNTimer, AWonLevelMovesThePlayerUpTheCachedRankingPastEveryoneItBeats) {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  PlayerDataManager::state->userData->uid = 7;
  // The player is fifth, though a refetch since has left the noted place at second.
  CacheRanking({{1, 90}, {2, 50}, {3, 44}, {4, 41}, {7, 40}, {6, 30}}, 2);
  MNTimer::Instance().LocalRankUp(45);
  EXPECT_THAT(Ranking(), testing::ElementsAre(std::tuple(1, 90, 1), std::tuple(2, 50, 2), std::tuple(7, 45, 3),
                                              std::tuple(3, 44, 4), std::tuple(4, 41, 5), std::tuple(6, 30, 6)));
  EXPECT_EQ(PlayerDataManager::state->myRankIdx, 3);
  EXPECT_EQ(PlayerDataManager::state->globalRank->globalRankingInfo->my_ranking, 3);

  // Level with the leader nothing moves; in first place only the score is written.
  MNTimer::Instance().LocalRankUp(90);
  EXPECT_EQ(PlayerDataManager::state->myRankIdx, 3);
  CacheRanking({{7, 90}, {1, 80}}, 1);
  MNTimer::Instance().LocalRankUp(95);
  EXPECT_THAT(Ranking(), testing::ElementsAre(std::tuple(7, 95, 1), std::tuple(1, 80, 2)));
}

TEST(MNTimer, AWonLeagueLevelMovesThePlayerPastRowsWithoutLeagueScoreButNotPastAHigherScore) {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  PlayerDataManager::state->userData->uid = 7;
  PlayerDataManager::rankedEvents->leagueEventData = std::make_shared<PlayerEvent::LeagueEventData>();
  PlayerDataManager::rankedEvents->leagueEventData->tiara = 5;
  CacheRanking({{1, 120}, {2, 120}, {7, 120}}, 3);
  auto& rows = PlayerDataManager::state->globalRank->globalRankingInfo->ranking_list;
  rows[0].league_info = ResponsePacket_GetLeagueInfo::UserLeague{.tiara = 9};
  MNTimer::Instance().LocalLeagueRank();
  EXPECT_THAT(Ranking(), testing::ElementsAre(std::tuple(1, 120, 1), std::tuple(7, 120, 2), std::tuple(2, 120, 3)));
  EXPECT_EQ(PlayerDataManager::state->myRankIdx, 2);
  ASSERT_TRUE(rows[1].league_info);
  EXPECT_EQ(rows[1].league_info->tiara, 5);
  PlayerDataManager::rankedEvents->leagueEventData = nullptr;
}

TEST(MNTimer, ShopWindowsEndAtTheirLastDayAndTheSecondOpensADayEarly) {
  SpecDataManager::Instance().specData.shop_period =
      std::vector{SpecShopPeriod{.id = 1, .shop_id = 5, .start_weekday = 1, .end_weekday = 3},
                  SpecShopPeriod{.id = 2, .shop_id = 5, .start_weekday = 5, .end_weekday = 7},
                  SpecShopPeriod{.id = 3, .shop_id = 6, .start_weekday = 1, .end_weekday = 7}};
  struct Case {
    DateTime localNow;
    int shopId;
    double seconds;
  };
  const Case cases[] = {
      {DateTime(2024, 6, 11, 10), 5, 38 * 3600},   // Tuesday: to Thursday 00:00
      {DateTime(2024, 6, 13, 10), 5, -1},          // Thursday lies between the windows
      {DateTime(2024, 6, 15, 10), 5, 14 * 3600},   // Saturday: to Sunday 00:00
      {DateTime(2024, 6, 16, 10), 5, -10 * 3600},  // on its end weekday the second window has run out
      {DateTime(2024, 6, 11, 10), 6, -1},          // one window only, and no bundle offer
  };
  for (const Case& c : cases) {
    Clock::Set(c.localNow);
    EXPECT_DOUBLE_EQ(MNTimer::ShopTimer(c.shopId), c.seconds) << c.localNow.ToString() << " shop " << c.shopId;
  }
  Clock::Set(DateTime(2024, 6, 11, 10));
  EXPECT_EQ(MNTimer::CheckShopReset(5, DateTime(2024, 6, 10)), 1);
  EXPECT_EQ(MNTimer::CheckShopReset(5, DateTime(2024, 6, 13)), 2);
  EXPECT_FALSE(MNTimer::isResetShop(5, DateTime(2024, 6, 10)));
  EXPECT_TRUE(MNTimer::isResetShop(5, DateTime(2024, 6, 8)));
}

TEST(MNTimer, ACollectEventEndsEarlierForAHigherOneStartingThisWeekOrItsOwnLastDate) {
  SpecCollectionEvent current{
      .id = 2, .collection_group_id = 1, .priority = 2, .start_weekday = 1, .end_weekday = 7, .is_on = 1};
  SpecCollectionEvent higher{.id = 1,
                             .collection_group_id = 2,
                             .priority = 1,
                             .start_weekday = 5,
                             .end_weekday = 7,
                             .start_day = "06-01",
                             .is_on = 1};
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.collection_event = std::vector{higher, current};
  SetPacificNow(DateTime(2024, 6, 11, 10));  // a Tuesday
  // The higher event takes over on Friday: this one ends on Thursday night.
  EXPECT_DOUBLE_EQ(MNTimer::GetCollectTimer(), 2 * 86400 + 14 * 3600 - 1);

  // Without it, the event's own last date, a Wednesday, comes before its end weekday.
  current.start_day = "06-01";
  current.end_day = "06-12";
  spec.specData.collection_event = std::vector{current};
  EXPECT_DOUBLE_EQ(MNTimer::GetCollectTimer(), 86400 + 14 * 3600 - 1);
  spec.specData.collection_event = std::vector<SpecCollectionEvent>{};
  EXPECT_EQ(MNTimer::GetCollectTimer(), 0);
}

}  // namespace
