#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/storage/DataFolder.h"
#include "main/ExpectedLog.h"

namespace {

using testing::ElementsAre;
using testing::Field;

void SetPacificNow(DateTime pacific) { Clock::Set(TimeZone::Find("America/Los_Angeles")->ToUtc(pacific)); }

/// Two steps, each with a free reward of coins and a paid reward of lives.
void LoadSeasonTable() {
  SpecDataManager& spec = SpecDataManager::Instance();
  SpecSeasonPassReward step0{.id = 1, .goal_value = 0, .reward_group_id = 10, .pass_reward_group_id = 20};
  SpecSeasonPassReward step1{.id = 2, .goal_value = 3, .reward_group_id = 11, .pass_reward_group_id = 21};
  spec.specData.season_pass = std::vector{step0, step1};
  spec.specData.reward = std::vector{
      SpecReward{.id = 1, .group_id = 10, .item_id = 2, .reward_count = 50},
      SpecReward{.id = 2, .group_id = 11, .item_id = 2, .reward_count = 100},
      SpecReward{.id = 3, .group_id = 20, .item_id = 1, .reward_count = 1},
      SpecReward{.id = 4, .group_id = 21, .item_id = 1, .reward_count = 2},
  };
}

UserData& NewPlayer() {
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  return *PlayerDataManager::state->userData;
}

TEST(SeasonPass, ANewPlayersFirstSeasonStartsAtTheFirstLobbyFrame) {
  SetPacificNow(DateTime(2024, 4, 10, 12));
  UserData& record = NewPlayer();
  EXPECT_FALSE(PlayerDataManager::IsResetSeasonData());
  ASSERT_EQ(record.user_season_pass_reward_list.size(), 2u);
  EXPECT_EQ(*record.user_season_pass_reward_list[0], UserSeasonPassData(0, 2024, 4, 0, 0));
  EXPECT_EQ(*record.user_season_pass_reward_list[1], UserSeasonPassData(0, 2024, 4, 1, 0));
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 1);

  // Buying the pass claims its step-0 row; a later step writes only its own rows.
  PlayerDataManager::UpdateSeasonPassData(0, 1, 1);
  PlayerDataManager::SetSeasonPass(1);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 1);
  record.season_pass_step = 3;
  PlayerDataManager::GainSeasonPass(2, true);
  EXPECT_EQ(record.season_pass_step, 5);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassData(4).size(), 0u);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassData(5).size(), 2u);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 3);
}

TEST(SeasonPass, TheMonthChangesOnThePacificCalendar) {
  SetPacificNow(DateTime(2024, 3, 20));
  NewPlayer();
  PlayerDataManager::IsResetSeasonData();
  // 1 April in Seoul, still 31 March in Los Angeles.
  Clock::SetZone(*TimeZone::Find("Asia/Seoul"));
  SetPacificNow(DateTime(2024, 3, 31, 20));
  EXPECT_FALSE(PlayerDataManager::IsResetSeasonData());
  SetPacificNow(DateTime(2024, 4, 1, 0, 5));
  EXPECT_TRUE(PlayerDataManager::IsResetSeasonData());
  EXPECT_FALSE(PlayerDataManager::IsResetSeasonData());
}

TEST(SeasonPass, TheEndedSeasonsPaidRewardsAndBankAreKeptAcrossARestartUntilGranted) {
  // A data folder that outlives the restart below.
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("season-pass-restart-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  DataFolder::Set(folder);
  LoadSeasonTable();
  SetPacificNow(DateTime(2024, 3, 20));
  UserData& march = NewPlayer();
  PlayerDataManager::IsResetSeasonData();
  PlayerDataManager::SetSeasonPass(1);
  march.season_pass_step = 1;
  // 735 keys past the last step: a bank of 7300 coins, more than its display shows.
  march.season_pass_key = 3 + 735;
  PlayerDataManager::SetInitSeasonPass();
  PlayerDataManager::UpdateSeasonPassData(0, 0, 1);  // the free reward of step 0 was claimed

  SetPacificNow(DateTime(2024, 4, 2));
  ASSERT_TRUE(PlayerDataManager::IsResetSeasonData());
  EXPECT_FALSE(PlayerDataManager::IsSeasonPass());
  EXPECT_EQ(march.season_pass_step, 0);
  EXPECT_EQ(march.season_pass_key, 0);
  const std::vector<SpecReward> payout = PlayerDataManager::ResetFindMonthItemData();
  // Step 0's paid row pays nothing, as its goal is 0; step 1 pays on both tracks although the pass is gone, and the
  // bank is paid whole although the keys are gone too.
  const auto bank = testing::AllOf(Field(&SpecReward::item_id, 2), Field(&SpecReward::reward_count, 7300));
  EXPECT_THAT(payout, ElementsAre(Field(&SpecReward::id, 2), Field(&SpecReward::id, 4), bank));
  EXPECT_THAT(payout,
              ElementsAre(Field(&SpecReward::isPass, 0), Field(&SpecReward::isPass, 1), Field(&SpecReward::isPass, 0)));

  // The game is closed before the season close ran: the save went without the pass.
  const UserData saved = march;
  FrameLoop::Shutdown();
  DataFolder::Set(folder);
  LoadSeasonTable();
  PlayerDataManager::state->userData = std::make_shared<UserData>(saved);
  ASSERT_TRUE(PlayerDataManager::IsResetSeasonData());
  EXPECT_THAT(PlayerDataManager::ResetFindMonthItemData(),
              ElementsAre(Field(&SpecReward::id, 2), Field(&SpecReward::id, 4), bank));

  // The season close grants, marks every row, starts the new season and, once saved, lets the payout go.
  PlayerDataManager::AllSeasonPassRewardReset();
  PlayerDataManager::ResetSeasonPass();
  PlayerDataManager::state->isResetSeasonPass = false;
  EXPECT_THAT(PlayerDataManager::ResetFindMonthItemData(), testing::SizeIs(3));
  PlayerDataManager::ForgetSeasonPayout();
  EXPECT_FALSE(PlayerDataManager::IsResetSeasonData());
  EXPECT_THAT(PlayerDataManager::ResetFindMonthItemData(), testing::IsEmpty());
  FrameLoop::Shutdown();
  std::filesystem::remove_all(folder);
}

TEST(SeasonPass, APayoutLeftBehindByAnEarlierSeasonsCloseIsNotPaidAgain) {
  LoadSeasonTable();
  SetPacificNow(DateTime(2024, 3, 20));
  UserData& record = NewPlayer();
  PlayerDataManager::IsResetSeasonData();
  PlayerDataManager::SetSeasonPass(1);
  record.season_pass_step = 1;
  PlayerDataManager::SetInitSeasonPass();

  // March ends and its close grants, starts April and saves, but the payout's release never reaches the disk.
  SetPacificNow(DateTime(2024, 4, 2));
  ASSERT_TRUE(PlayerDataManager::IsResetSeasonData());
  ASSERT_THAT(PlayerDataManager::ResetFindMonthItemData(), testing::SizeIs(3));
  PlayerDataManager::AllSeasonPassRewardReset();
  PlayerDataManager::ResetSeasonPass();
  PlayerDataManager::state->isResetSeasonPass = false;

  // April: step 1 again, without the pass; at May's turn only April's free rewards are owed, not March's paid one.
  record.season_pass_step = 1;
  PlayerDataManager::SetInitSeasonPass();
  SetPacificNow(DateTime(2024, 5, 3));
  ASSERT_TRUE(PlayerDataManager::IsResetSeasonData());
  EXPECT_THAT(PlayerDataManager::ResetFindMonthItemData(),
              ElementsAre(Field(&SpecReward::id, 1), Field(&SpecReward::id, 2)));
  PlayerDataManager::ForgetSeasonPayout();
}

TEST(SeasonPass, AStepBeyondAShrunkTableHasNothingToPay) {
  LoadSeasonTable();
  SetPacificNow(DateTime(2024, 3, 20));
  UserData& record = NewPlayer();
  PlayerDataManager::IsResetSeasonData();
  record.season_pass_step = 7;
  PlayerDataManager::SetInitSeasonPass();
  SetPacificNow(DateTime(2024, 4, 2));
  ExpectedLog shrunk("has no step 7");
  EXPECT_THAT(PlayerDataManager::ResetFindMonthItemData(), ElementsAre(Field(&SpecReward::id, 1)));
}

}  // namespace
