/*
 * Exercises the play progress held in the live save record, from tries and clear runs to episodes,
 * difficulty help, the spring event and answered guild help. Most tests install a new record
 * through NewPlayer, keep a reference to it, call PlayerDataManager and read the same record back.
 * Design rows, server time and the wall clock are global state too, so a test that depends on them
 * sets them before the call that reads them.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"

namespace {

// Puts a new record in place of the live one and stores `level` in gid. The reference is tied to
// that record, so after another call take the new reference and drop the old one.
UserData& NewPlayer(int level) {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  PlayerDataManager::state->userData->gid = level;
  return *PlayerDataManager::state->userData;
}

TEST(PlayProgress, TriesAndARunOfClearsExcludeEachOther) {
  UserData& record = NewPlayer(12);
  // Starts with a run to lose, so that the 0 expected below shows a change.
  record.success_count = 3;
  // A level starts: the run is broken in the record until the level is cleared.
  PlayerDataManager::ClearSuccessCount();
  PlayerDataManager::IncreaseTryCount();
  EXPECT_EQ(std::tuple(record.try_count, record.success_count), std::tuple(1, 0));
  // A run of 0 leaves the tries at 1, while the run of 3 set next wipes them. In the other
  // direction, setting 2 tries ends that run.
  PlayerDataManager::SetSuccessCount(0);
  EXPECT_EQ(record.try_count, 1);
  PlayerDataManager::SetSuccessCount(3);
  EXPECT_EQ(std::tuple(record.try_count, record.success_count), std::tuple(0, 3));
  PlayerDataManager::SetTryCount(2);
  EXPECT_EQ(std::tuple(record.try_count, record.success_count), std::tuple(2, 0));
}

TEST(PlayProgress, TheStreakGiftStepGrowsFromItsStartLevelWithTheRun) {
  struct Case {
    int level;
    int run;
    int step;
  };
  // Both inputs limit the step. A run of 5 gives 0 at level 30 but 1 at level 31, and at level 40
  // a run of 2 gives 2 while a run of 9 gives 3.
  for (const Case c : {Case{30, 5, 0}, Case{31, 5, 1}, Case{40, 2, 2}, Case{40, 9, 3}, Case{32, 0, 0}}) {
    NewPlayer(c.level).success_count = c.run;
    EXPECT_EQ(PlayerDataManager::GetPumbleGiftStep(), c.step) << c.level << " " << c.run;
  }
}

TEST(PlayProgress, AReturnAfterThreeDaysHelpsWithTheNextLevelsButAFirstLoginDoesNot) {
  ServerTime::SetServerTime(1'760'000'000, "UTC");
  // Read after the server time is set, because the last logins below are counted back from this
  // value.
  const DateTime now = ServerTime::GetServerTime();
  struct Case {
    std::optional<double> daysAway;
    int helpedUpTo;
  };
  // Three days away at level 20 gives help up to 20 + 2 = 22, and 40 days give no more than that.
  // Two days give none.
  for (const Case c : {Case{std::nullopt, 0}, Case{2, 0}, Case{3, 22}, Case{40, 22}}) {
    UserData& record = NewPlayer(20);
    // A default DateTime stands for a player who has no earlier login, which must not be taken for
    // a very long absence.
    PlayerDataManager::state->lastLoginDatetime = c.daysAway ? now.AddDays(-*c.daysAway) : DateTime();
    PlayerDataManager::CheckDynamicBalanceRevisit();
    EXPECT_EQ(record.dynamic_apply_level, c.helpedUpTo) << (c.daysAway ? *c.daysAway : -1);
  }
}

TEST(PlayProgress, EpisodesAndTheDifficultyHelpOnlyGrow) {
  UserData& record = NewPlayer(20);
  record.episode_id = 6;
  PlayerDataManager::EpisodeClear(3);
  EXPECT_EQ(record.episode_id, 6);
  record.episode_id = 2;
  // Clearing episode 3 moves a player on 2 to 3 + 1 = 4, whereas the player on 6 above stayed
  // there.
  PlayerDataManager::EpisodeClear(3);
  EXPECT_EQ(record.episode_id, 4);

  // The higher level goes first, so the 21 that follows would show up if it could lower the help.
  PlayerDataManager::SetDynamicBalanceLevel(22);
  PlayerDataManager::SetDynamicBalanceLevel(21);
  EXPECT_EQ(record.dynamic_apply_level, 22);
  // Help is certain over the first tries while the level is within the applied range, and none beyond it.
  record.dynamic_apply_level = 20;
  EXPECT_TRUE(PlayerDataManager::GetDynamicBalanceActive());
  // Written straight into the record, since the setter does not lower the value. Level 20 is
  // inside a range that ends at 20 and outside one that ends at 19.
  record.dynamic_apply_level = 19;
  EXPECT_FALSE(PlayerDataManager::GetDynamicBalanceActive());
}

TEST(PlayProgress, TheVersionRowBoundsTheEpisodeThePlayerIsIn) {
  SpecDataManager::Instance().specData.mobile_version = std::vector{SpecMobileVersion{.id = 1, .max_episode = 13}};
  UserData& record = NewPlayer(20);
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 1);
  // The lower bound is written back to the record, but the upper bound below shapes just the
  // answer: 20 is reported as 13 and stays 20 in the record.
  EXPECT_EQ(record.episode_id, 1);
  record.episode_id = 20;
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 13);
  EXPECT_EQ(record.episode_id, 20);

  // The cheat moves only to an episode this version offers.
  PlayerDataManager::ChagneEpisode(14);
  // Episode 14 is one past the row's maximum of 13, so the request changes nothing.
  EXPECT_EQ(record.episode_id, 20);
  PlayerDataManager::ChagneEpisode(5);
  EXPECT_EQ(PlayerDataManager::CurrentEpisode(), 5);
  record.user_episode_list.push_back(std::make_shared<UserEpisodeData>());
  PlayerDataManager::CheateGetEpisodeListData();
  EXPECT_TRUE(record.user_episode_list.empty());
}

TEST(PlayProgress, OnlyBuiltPropsOfTheEpisodeCountAsInstalled) {
  UserData& record = NewPlayer(5);
  // One row passes and two fail for different reasons: prop 4 on its build state, prop 5 on its
  // episode.
  record.user_episode_list = {
      std::make_shared<UserEpisodeData>(UserEpisodeData{.episode_id = 1, .prop_id = 3, .build_state = 1}),
      std::make_shared<UserEpisodeData>(UserEpisodeData{.episode_id = 1, .prop_id = 4}),
      std::make_shared<UserEpisodeData>(UserEpisodeData{.episode_id = 2, .prop_id = 5, .build_state = 1})};
  EXPECT_THAT(PlayerDataManager::GetInstalledPropIndexList(1), testing::ElementsAre(3));
  EXPECT_THAT(PlayerDataManager::GetInstalledPropIndexList(9), testing::IsEmpty());
}

TEST(PlayProgress, TheSpringEventNeedsAnOpenRowHoldingThePacificDate) {
  Clock::Set(DateTime(2024, 4, 10, 12));
  // The date already lies inside the period, so the closed flag alone makes the first check fail.
  SpecEventList spring{.id = 1, .event_type = 1, .start_datetime = "04-01", .end_datetime = "04-30", .is_open = 0};
  SpecDataManager& spec = SpecDataManager::Instance();
  spec.specData.event_list = std::vector{spring};
  EXPECT_FALSE(PlayerDataManager::CheckEvent(1));
  // Changes the installed row, because the vector holds a copy of `spring`.
  spec.specData.event_list->front().is_open = 1;
  EXPECT_TRUE(PlayerDataManager::CheckEvent(1));
  EXPECT_FALSE(PlayerDataManager::CheckEvent(2));
  Clock::Set(DateTime(2024, 5, 1, 3));  // still 30 April in Los Angeles
  // Seven hours behind 03:00 is 20:00 on 30 April, so the end date itself still belongs to the
  // event.
  EXPECT_TRUE(PlayerDataManager::CheckEvent(1));
}

TEST(GuildHelp, AnsweredMessagesAreKnownByTheirKeyAloneAndSurviveAnEmptyReply) {
  PlayerDataManager::ChageHeartData(11, 1700000000123);
  PlayerDataManager::ChageHeartData(11, 1700000000123);
  // The lookup passes 42 where 11 was recorded and still matches, while 11 with a key one higher
  // does not.
  EXPECT_TRUE(PlayerDataManager::FindHeartData(42, 1700000000123));
  EXPECT_FALSE(PlayerDataManager::FindHeartData(11, 1700000000124));

  PlayerDataManager::SetHeartHelpGuildList(ResponsePacketGetHeartHelpList{});
  EXPECT_TRUE(PlayerDataManager::FindHeartData(11, 1700000000123));
  ResponsePacketGetHeartHelpList reply;
  // A reply with entries replaces the known keys instead of adding to them: key 5 is found and the
  // earlier key is gone.
  reply.send_help_list = {GetHelpSendList(5)};
  PlayerDataManager::SetHeartHelpGuildList(reply);
  EXPECT_FALSE(PlayerDataManager::FindHeartData(11, 1700000000123));
  EXPECT_TRUE(PlayerDataManager::FindHeartData(0, 5));
}

}  // namespace
