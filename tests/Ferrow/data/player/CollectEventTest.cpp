/*
 * Follows collection events through their cycles: a cycle is created when the current one is asked
 * for, gathers progress, has its steps claimed, and expires by week or by age. CollectEventCycle
 * works on a single cycle, while PlayerDataManager picks the current one from the player's list
 * and adds or drops cycles there. The later tests therefore set up event tables, fresh user data
 * and the clock before the first request. Event days are given in Pacific time, but the clock
 * itself is set in UTC.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/CollectEventCycle.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/storage/Preferences.h"

namespace {

namespace Cycle = CollectEventCycle;

// The conversion takes daylight saving into account: 10:00 on 3 June 2024 in Los Angeles is set as
// 17:00 UTC.
void SetPacificNow(DateTime pacific) { Clock::Set(TimeZone::Find("America/Los_Angeles")->ToUtc(pacific)); }

// Weekdays 1 to 7 keep the event open all week, so only the change of week ends a cycle. The new
// UserData starts the player without any cycles.
void LoadBalloonEvent() {
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.collection_misc = std::vector{SpecCollectionMiscEvent{
      .id = 60, .collection_group_id = 6, .start_weekday = 1, .end_weekday = 7, .is_active = 1}};
  spec.specData.collection_balloon_set =
      std::vector{SpecCollectionBalloonEventSet{.id = 1, .goal_count_1 = 5, .goal_count_2 = 10, .goal_count_3 = 20},
                  SpecCollectionBalloonEventSet{.id = 2, .goal_count_1 = 8, .goal_count_2 = 16, .goal_count_3 = 30}};
  PlayerDataManager::state->userData = std::make_shared<UserData>();
}

TEST(CollectEvent, ClaimsAndTheSeenExpiryAreSetNotToggled) {
  UserBalloonCollectData cycle;
  Cycle::SetExpiredConfirmed(cycle);
  Cycle::SetExpiredConfirmed(cycle);
  EXPECT_TRUE(Cycle::IsExpiredConfirmed(cycle));
  // Every step is claimed twice. If the flags were toggled, the second claim would clear the first
  // and leave 0 instead of the four bits expected: three steps and the seen expiry.
  for (const int step : {0, 1, 1, 2, 2, 0}) Cycle::SetRewarded(cycle, step);
  EXPECT_EQ(cycle.status, 0b1111);
  EXPECT_TRUE(Cycle::IsRewardAll(cycle));
  // A completion counts once, however often a step is claimed again.
  EXPECT_EQ(cycle.complete_count, 1);
}

TEST(CollectEvent, TheCreationTimeReadsBackAsItWasWrittenAtAnyHour) {
  for (const DateTime made : {DateTime(2024, 6, 12, 0, 30), DateTime(2024, 6, 12, 15, 0)}) {
    UserPumbleCookieData cycle;
    Clock::Set(made);
    // The cycle was built before the clock was set, so this call has to stamp the time itself. The
    // check 30 hours later proves that the stamp was stored and is read back, since an unreadable
    // one would give the current time instead.
    EXPECT_EQ(Cycle::GetCreateTime(cycle), made);
    Clock::Set(made + TimeSpan::FromHours(30));
    EXPECT_EQ(Cycle::GetCreateTime(cycle), made) << cycle.created_datetime;
  }
  UserPumbleCookieData cycle;
  cycle.created_datetime = "2024-06-12 15:00:00";
  EXPECT_EQ(Cycle::GetCreateTime(cycle), DateTime(2024, 6, 12, 15));
  cycle.created_datetime = "not a time";
  EXPECT_EQ(Cycle::GetCreateTime(cycle), Clock::UtcNow());
}

TEST(CollectEvent, ProgressRunsBetweenTheStepBelowAndTheNext) {
  // The goals are out of order on purpose; progress has to run over 4, 10 and 20. A value of 7
  // lies halfway from 4 to 10, and 15 halfway from 10 to 20, so both give 0.5. Past the last goal
  // the rate stays at 1.
  const std::vector<SpecCollection> steps = {{.goal_value = 10}, {.goal_value = 4}, {.goal_value = 20}};
  UserPumbleCookieData cycle;
  const std::pair<int, float> cases[] = {{0, 0.f}, {2, 0.5f}, {7, 0.5f}, {15, 0.5f}, {20, 1.f}, {25, 1.f}};
  for (const auto& [value, rate] : cases) {
    cycle.mission_value = value;
    EXPECT_FLOAT_EQ(Cycle::GetProgressRate(cycle, steps), rate) << value;
  }
  // 12 has reached the goals 4 and 10, so two rewards wait until one is claimed.
  cycle.mission_value = 12;
  EXPECT_EQ(Cycle::GetRewardCount(cycle, steps), 2);
  Cycle::SetRewarded(cycle, 1);
  EXPECT_EQ(Cycle::GetRewardCount(cycle, steps), 1);
}

TEST(CollectEvent, ThreeCompletedBalloonWeeksInARowBringTheSecondSet) {
  LoadBalloonEvent();
  SetPacificNow(DateTime(2024, 6, 3, 10));  // a Monday
  auto first = PlayerDataManager::GetCurrentUserBalloonCollectData();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collect_balloon_id, 1);
  EXPECT_EQ(std::pair(first->year, first->week_number), std::pair(2024, 23));
  EXPECT_EQ(Preferences::GetInt("Balloon_Collect_Event_New"), 1);
  // Asking again within the week must hand back the same object, not create another cycle.
  EXPECT_EQ(PlayerDataManager::GetCurrentUserBalloonCollectData(), first);

  for (int week = 0; week < 3; ++week) {
    auto cycle = PlayerDataManager::GetCurrentUserBalloonCollectData();
    ASSERT_TRUE(cycle);
    // 40 lies above the last goal of either set. Each round finishes its week and then moves the
    // clock seven days on, to 10, 17 and 24 June.
    cycle->mission_value = 40;
    for (int step = 0; step < 3; ++step) Cycle::SetRewarded(*cycle, step);
    SetPacificNow(DateTime(2024, 6, 3 + 7 * (week + 1), 10));
  }
  const auto fourth = PlayerDataManager::GetCurrentUserBalloonCollectData();
  ASSERT_TRUE(fourth);
  EXPECT_EQ(fourth->complete_count, 3);
  EXPECT_EQ(fourth->collect_balloon_id, 2);

  // Left unfinished and its end seen: the next week starts over with the first set, and the seen one goes.
  Cycle::SetExpiredConfirmed(*fourth);
  SetPacificNow(DateTime(2024, 7, 1, 10));
  const auto fifth = PlayerDataManager::GetCurrentUserBalloonCollectData();
  ASSERT_TRUE(fifth);
  EXPECT_EQ(fifth->complete_count, 0);
  EXPECT_EQ(fifth->collect_balloon_id, 1);
  // Five cycles were made in all; the three completed ones and the new one remain.
  EXPECT_EQ(PlayerDataManager::GetAllUserBalloonCollectData().size(), 4u);
}

TEST(CollectEvent, ABalloonWeekOfLastYearIsOverInTheNewYear) {
  LoadBalloonEvent();
  SetPacificNow(DateTime(2025, 1, 7, 10));
  UserBalloonCollectData cycle;
  cycle.collection_event_id = 60;
  // Week 52 is a higher number than the current week 2, so the year has to be compared first. The
  // creation time is now, which rules out age as the reason for expiry.
  cycle.year = 2024;
  cycle.week_number = 52;
  cycle.created_datetime = Cycle::CreationText(Clock::UtcNow());
  EXPECT_TRUE(Cycle::IsOver(cycle));
  EXPECT_EQ(Cycle::GetState(cycle), Cycle::State::Expired);
  cycle.year = 2025;
  cycle.week_number = 2;
  EXPECT_FALSE(Cycle::IsOver(cycle));
  EXPECT_EQ(Cycle::GetState(cycle), Cycle::State::Continue);
}

TEST(CollectEvent, ACookieCycleOlderThanSixDaysStaysBesideANewOneUntilItExpires) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // Friday to Tuesday, over the end of the week.
  spec.specData.collection_misc = std::vector{SpecCollectionMiscEvent{
      .id = 30, .collection_group_id = 3, .start_weekday = 5, .end_weekday = 2, .is_active = 1}};
  spec.specData.collection = std::vector{SpecCollection{.id = 1, .group_id = 3, .goal_value = 5},
                                         SpecCollection{.id = 2, .group_id = 3, .goal_value = 10},
                                         SpecCollection{.id = 3, .group_id = 3, .goal_value = 20}};
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  auto old = std::make_shared<UserPumbleCookieData>();
  old->collection_event_id = 30;
  // 3 is below the first goal of 5, so the old cycle has nothing to claim and does not stand in
  // the way of a new one.
  old->mission_value = 3;
  old->created_datetime = "2024-06-05 03:00:00";
  PlayerDataManager::GetAllPumbleCookieData().push_back(old);

  SetPacificNow(DateTime(2024, 6, 11, 15));  // a Tuesday, six and a half days on
  const auto current = PlayerDataManager::GetCurrentPumbleCookieData();
  ASSERT_TRUE(current);
  EXPECT_NE(current, old);
  EXPECT_EQ(std::tuple(current->collection_event_id, current->collection_group_id, current->collection_mission_id),
            std::tuple(30, 3, 3));
  EXPECT_EQ(PlayerDataManager::GetAllPumbleCookieData().size(), 2u);

  // A reached step still to claim puts the older cycle first; its next step is the second.
  old->mission_value = 6;
  // 6 has passed the goal of 5, which is unclaimed, and falls short of 10, the goal of row 2.
  EXPECT_EQ(PlayerDataManager::GetCurrentPumbleCookieData(), old);
  ASSERT_TRUE(spec.GetPumbleCookieCurrentHurdle());
  EXPECT_EQ(spec.GetPumbleCookieCurrentHurdle()->id, 2);

  // Wednesday: the event has stopped, and nothing is left to claim once the step is taken.
  Cycle::SetRewarded(*old, 0);
  SetPacificNow(DateTime(2024, 6, 12, 10));
  EXPECT_FALSE(PlayerDataManager::GetCurrentPumbleCookieData());
  EXPECT_FALSE(spec.GetPumbleCookieCurrentHurdle());
}

}  // namespace
