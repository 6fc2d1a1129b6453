/*
 * Checks how lives are lost, gained and refilled against a clock that the tests move themselves.
 * The refill is worked out from two fields of the record, the number of lives and the time the
 * running interval began, so a test installs a record, moves the clock or calls a change, and
 * reads both fields back. The cap is 5 and an interval lasts 1800 s unless a test sets options or
 * the season pass. Changes are also watched from outside, through the LifeChanged event and the
 * reports that TakeReports hands over and empties.
 */
#include "PlayerEconomyFixture.h"

namespace {

using Type = PlayerDataManager::EventType;
using testing::ElementsAre;
using testing::IsEmpty;
using PlayerLives = PlayerEconomyTest;

// A negative `intervalStartedAgo` puts the start in the future, which is what a device clock set
// back looks like.
UserData WithLives(int life, std::int64_t intervalStartedAgo = 0) {
  UserData record;
  record.life = life;
  record.life_expire_timestamp = PlayerEconomyTest::kNow - intervalStartedAgo;
  return record;
}

TEST_F(PlayerLives, TheRecoveryStepGivesBackEveryLifeDueAndKeepsThePartOfAnIntervalWaited) {
  struct Case {
    int life;
    std::int64_t startedAgo;
    int lifeAfter;
    /// Where the interval starts afterwards, as seconds before now.
    std::int64_t startAfterAgo;
  };
  // Whole intervals become lives and the remainder moves the start: 4000 s is 2 * 1800 + 400, so
  // two lives are added and the new start lies 400 s back.
  for (const Case c : {
           Case{4, 1799, 4, 1799},    // not yet due
           Case{4, 1800, 5, 1800},    // full: the start stays
           Case{2, 4000, 4, 400},     // two due, 400 s already toward the third
           Case{4, 10000, 5, 10000},  // only up to the cap
           Case{5, 99999, 5, 99999},  // full already
       }) {
    Install(WithLives(c.life, c.startedAgo));
    PlayerDataManager::LifeTimeTick();
    EXPECT_EQ(Live().life, c.lifeAfter) << c.life << " after " << c.startedAgo;
    EXPECT_EQ(kNow - Live().life_expire_timestamp, c.startAfterAgo) << c.life << " after " << c.startedAgo;
  }
  // Drops the reports that the cases above left, so that the list checked below belongs to one
  // tick.
  TakeReports();
  Install(WithLives(2, 4000));
  PlayerDataManager::LifeTimeTick();
  // 400 s of the third interval are already waited, which leaves 1800 - 400.
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 1400);
  EXPECT_THAT(TakeReports(), ElementsAre("PLAYING_TICKET_EARNED 2 4")) << "reported once, with the count after";
}

TEST_F(PlayerLives, ALossFromTheCapStartsTheClockAndALaterOneLeavesItRunning) {
  Install(WithLives(5, 99999));
  Heard changes(Type::LifeChanged);
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");
  EXPECT_EQ(Live().life, 4);
  EXPECT_EQ(Live().life_expire_timestamp, kNow);
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 1800);

  Platform::Clock::Advance(Platform::TimeSpan::FromSeconds(600));
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Quit", "");
  EXPECT_EQ(Live().life_expire_timestamp, kNow) << "the running interval goes on";
  PlayerDataManager::ConsumeLife(9, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Quit", "");
  EXPECT_EQ(Live().life, 0) << "never below 0";
  EXPECT_FALSE(PlayerDataManager::CanPlayLevel());
  EXPECT_EQ(changes.count, 3);

  // 600 + 1200 makes 1800 s since the first loss, so one life is due although the later losses are
  // 1200 s old.
  Platform::Clock::Advance(Platform::TimeSpan::FromSeconds(1200));
  PlayerDataManager::LifeTimeTick();
  EXPECT_EQ(Live().life, 1);
  EXPECT_EQ(changes.count, 4);
}

TEST_F(PlayerLives, UnlimitedLivesLetEveryLevelStartAndTakeNothing) {
  Install(WithLives(0, 100));
  // The count of this item is the time at which the unlimited lives end, not an amount.
  PlayerDataManager::SetItemCount(ItemType::LifeUnlimitedSec, kNow + 60);
  Heard changes(Type::LifeChanged);
  EXPECT_TRUE(PlayerDataManager::CanPlayLevel());
  EXPECT_EQ(PlayerDataManager::RemainUnlimitedLifeSecond(), 60);
  Live().life = 3;
  TakeReports();
  PlayerDataManager::ConsumeLife(1, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");
  EXPECT_EQ(Live().life, 3);
  EXPECT_EQ(changes.count, 0);
  EXPECT_THAT(TakeReports(), IsEmpty());
}

TEST_F(PlayerLives, GainsStopAtTheCapUnlessAllowedOverItAndAlwaysTellTheScreens) {
  Install(WithLives(4, 100));
  Heard changes(Type::LifeChanged);
  TakeReports();
  PlayerDataManager::GainLife(3, false, EarnedBy::Attendance, "", "");
  EXPECT_EQ(Live().life, 5);
  PlayerDataManager::GainLife(3, false, EarnedBy::Attendance, "", "");
  EXPECT_EQ(Live().life, 5);
  EXPECT_EQ(changes.count, 2);
  EXPECT_THAT(TakeReports(), ElementsAre("PLAYING_TICKET_EARNED 1 5")) << "only what was added";
  PlayerDataManager::GainLife(3, true, EarnedBy::LifeShop, "", "");
  EXPECT_EQ(Live().life, 8);
  EXPECT_EQ(Live().life_expire_timestamp, kNow - 100) << "gains never move the clock";

  // From 8 to 2 the count crosses the cap, so the start of 100 s ago gives way to now.
  PlayerDataManager::SetLife(2);
  EXPECT_EQ(Live().life_expire_timestamp, kNow) << "set below the cap from above it";
}

TEST_F(PlayerLives, TheSeasonPassRaisesTheCapAndLosingItLeavesTheExtraLives) {
  UserData record = WithLives(5, 99999);
  record.is_season_pass = 1;
  Install(std::move(record));
  EXPECT_EQ(PlayerDataManager::SeasonPassMoreLife(), 8);
  PlayerDataManager::GainLife(8, false, EarnedBy::SeasonPass, "", "");
  EXPECT_EQ(Live().life, 8);

  // Without the pass the cap is 5 again, but 8 - 2 = 6 is still above it, so neither the loss nor
  // the tick touches the start.
  Live().is_season_pass = 0;
  PlayerDataManager::ConsumeLife(2, ConsumeBy::LevelPlay, PlayerDataManager::kNow, "Fail", "");
  EXPECT_EQ(Live().life, 6);
  PlayerDataManager::LifeTimeTick();
  EXPECT_EQ(Live().life, 6) << "still above the cap of 5";
  EXPECT_EQ(Live().life_expire_timestamp, kNow - 99999);
}

TEST_F(PlayerLives, AClockSetBackMakesTheWaitLongerAndAZeroIntervalStillRefills) {
  // The start lies 600 s ahead, so the wait is 1800 + 600.
  Install(WithLives(3, -600));
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 2400);
  PlayerDataManager::LifeTimeTick();
  EXPECT_EQ(Live().life, 3);
  // So far ahead that the 32-bit wait wraps: the counter shows nothing left, yet no life is due, nor taken.
  Install(WithLives(3, -(std::int64_t{1} << 31)));
  EXPECT_EQ(PlayerDataManager::RemainLifeRecoverSecond(), 0);
  PlayerDataManager::LifeTimeTick();
  EXPECT_EQ(Live().life, 3);

  // An interval of 0 counts as 1 s: the 3 s waited give 3 lives on top of the 1.
  SetOptions({{"LIFE_RECOVER_TIME", "0"}, {"LIFE_MAX_COUNT", "5"}});
  Install(WithLives(1, 3));
  PlayerDataManager::LifeTimeTick();
  EXPECT_EQ(Live().life, 4) << "one life a second";
}

}  // namespace
