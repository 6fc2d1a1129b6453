/*
 * Plays a small still board through the real game loop and checks what a level reports, when it
 * ends and what the end changes in the player's data. Most tests start the level with PlayLevel,
 * force an end state or an input, then let the driver run frames until a condition holds. The last
 * two skip play and hand a built server reply straight to OnGameClearReply. Results are read from
 * shared static state such as PlayerDataManager and gameEndInfo, so the order of steps within a
 * test matters.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/LevelEnds.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "support/board/BoardPointer.h"

namespace {

using testing::ElementsAre;
using LevelController = LevelFixture;

/// No three alike in a line, so nothing moves until the player does; two line pieces and a colour piece on the bottom.
const Pebblegrid::TestLevel kQuietLevel{
    .rows = {"R G B Y", "G B Y R", "S1:H S1:H S4 P"}, .goals = "N:R:10,N:Y:5", .moves = 7};

TEST(LevelControllerMoves, ALeagueRoundLosesATenthOfItsMovesButKeepsOne) {
  // A fractional result is rounded down: 25 moves less a tenth is 22.5, which gives 22. For 1 move
  // the same sum would give 0, so this pair pins the lower bound of one move.
  const std::pair<int, int> cases[]{{1, 1}, {10, 9}, {20, 18}, {25, 22}};
  for (const auto& [moves, expected] : cases) EXPECT_EQ(FerrowIngameManager::LeagueMoves(moves), expected) << moves;
}

TEST_F(LevelController, ReportsItsGoalsBoostersAndPiecesAsText) {
  PlayLevel(kQuietLevel, 7);
  FerrowIngameManager& game = Game();
  EXPECT_EQ(game.GetRemainMissionCountString(), "10,5");
  EXPECT_EQ(game.GetTotalRemainMissionCount(), 15);
  // The level has two goals, at indexes 0 and 1, so index 2 lies past the last one and must read
  // as 0.
  EXPECT_EQ(game.GetRemainMissionCount(2), 0);
  EXPECT_EQ(game.init_move, 7);
  EXPECT_EQ(game.cashedGameStartPacket.init_goal_count_list, "10,5");
  EXPECT_EQ(game.cashedGameStartPacket.gid, 7);
  EXPECT_EQ(game.cashedGameStartPacket.use_pre_booster_list, "0,0,0");

  using Pebblegrid::BoosterType;
  // Hammer is used twice, with another booster between, to show that uses add up per type. The
  // text has one slot per booster: Hammer fills the first with 2 and Shuffler the last with 1,
  // giving "2,0,0,1".
  for (const BoosterType used : {BoosterType::Hammer, BoosterType::Shuffler, BoosterType::Hammer})
    game.AddBoosterUseCount(used);
  EXPECT_EQ(game.GetTotalBoosterUseCount(), "2,0,0,1");

  // The report is requested directly, while the board still holds its starting pieces. The two
  // S1:H pieces are counted under left_sblock_1 and the S4 piece under left_sblock_5, so the total
  // is 3.
  NetworkRequest::RequestGameEnd(game, Pebblegrid::BoardManager::Instance(), nullptr, nullptr, nullptr, false, false);
  driver.WaitUntil([&] { return !Ends().empty(); });
  const Json report = Ends()[0].report;
  EXPECT_EQ(report["use_ingame_booster_list"], "2,0,0,1");
  EXPECT_EQ(
      std::tuple(report["sblock_info"]["left_sblock_1"], report["sblock_info"]["left_sblock_5"], report["left_sblock"]),
      std::tuple(2, 1, 3));
}

TEST_F(LevelController, AFailedSwapIsReportedButSpendsNoMove) {
  PlayLevel(kQuietLevel);
  std::vector<std::string> moved;
  AppEventManager::OnReport().Subscribe([&](const std::string& name, const AppEventCustomParams& params) {
    if (name == "BLOCK_MOVED") moved.push_back(std::get<std::string>(params.at("block_type_1")));
  });
  // This swap lines up no three alike, so it fails. It must still send one BLOCK_MOVED event,
  // while the counter stays at the 7 moves the level started with.
  Pebblegrid::BoardPointer::Swap({0, 2}, {1, 2});
  driver.Wait(1.5f);
  EXPECT_THAT(moved, ElementsAre("N"));
  EXPECT_EQ(Game().move.Count(), 7);
}

// The popup is opened before the state turns to Success, so the game must hold back even the clear
// flag. Once the popup closes the clear goes through, and endClearMove holds all 7 moves because
// none was spent.
TEST_F(LevelController, DoesNotStopWhileAPopupIsOpen) {
  PlayLevel(kQuietLevel);
  PopupManager::Instance().Open(E_Popup::PopupAsk);
  Game().SetState(Pebblegrid::GameState::Success);
  driver.Wait(2);
  EXPECT_FALSE(Game().isGameClear);
  PopupManager::Instance().Close();
  driver.WaitUntil([&] { return Game().isGameClear; });
  EXPECT_EQ(Game().endClearMove, 7);
}

// Here the popup opens only after isGameClear is set, which tests a later wait than the one before
// the clear. Until it closes, the player stays on level 1, no season pass coins are recorded and
// the game scene remains; afterwards the level becomes 2 and one coin is counted.
TEST_F(LevelController, AClearWaitsForAnOpenPopupBeforeItMarksTheLevelAndSaves) {
  PlayLevel(kQuietLevel);
  Game().SetState(Pebblegrid::GameState::Success);
  driver.WaitUntil([&] { return Game().isGameClear; });
  PopupManager::Instance().Open(E_Popup::PopupAsk);
  driver.Wait(3);
  EXPECT_EQ(PlayerDataManager::Level(), 1);
  EXPECT_FALSE(FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::SeasonPass));
  EXPECT_EQ(CurrentScene(), E_SCENE::Game);

  PopupManager::Instance().Close();
  driver.WaitUntil([] { return PlayerDataManager::Level() == 2; }, 60);
  EXPECT_EQ(FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::SeasonPass), 1);
}

TEST_F(LevelController, AClearReportsTheFunnelStepOfItsLevelIdOnly) {
  std::vector<std::string> steps;
  AppEventManager::OnReport().Subscribe([&](const std::string& name, const AppEventCustomParams& params) {
    if (name == "LAUNCH_FUNNEL") steps.push_back(std::get<std::string>(params.at("step")));
  });
  using Step = AppEventManager::FunnelStep;
  // Level id 4 has no funnel step of its own and must report nothing, while id 2 reports exactly
  // one. The step travels as the enum's number written as text.
  const std::pair<int, std::optional<Step>> cases[]{{4, std::nullopt}, {2, Step::LevelCleared2}};
  for (const auto& [id, step] : cases) {
    PlayLevel(kQuietLevel, id);
    // The subscription outlives each round, so steps gathered from the previous round or from
    // starting this level are dropped here. Only what the clear itself reports is then compared.
    steps.clear();
    Game().SetState(Pebblegrid::GameState::Success);
    driver.WaitUntil([&] { return Game().isGameClear; });
    if (step)
      EXPECT_THAT(steps, ElementsAre(std::to_string(static_cast<int>(*step)))) << id;
    else
      EXPECT_THAT(steps, testing::IsEmpty()) << id;
  }
}

TEST_F(LevelController, AGameOverAfterTooManyTriesMarksTheLevelForDynamicDifficulty) {
  const int retries = OptionDataManager::DynamicRetryCount();
  // The two rounds sit on either side of the limit: one try short leaves the mark at 0, and
  // reaching the limit sets it to the player's level, 1.
  for (const auto& [tries, markedLevel] : {std::pair{retries - 1, 0}, std::pair{retries, 1}}) {
    PlayLevel(kQuietLevel);
    // The start has counted its own try by now.
    PlayerDataManager::SetTryCount(tries);
    EndLevel(Pebblegrid::GameState::Fail);
    // The end of a level can switch scenes, and the next round starts a new level, so the switch
    // has to finish first.
    driver.WaitUntil([] { return !SceneControlManager::Instance().IsSwitching(); });
    EXPECT_EQ(PlayerDataManager::state->userData->dynamic_apply_level, markedLevel) << tries;
  }
}

using LevelClearReply = LevelFixture;

// Builds a reply whose show varies only by week, cup and first entry; rank 4, guild 12 and the
// open streak are fixed values the tests check against. The expiry keeps its default, so a test
// that needs a running show sets it.
ResponsePacket_GameEnd ReplyWithShow(int week, int cup, bool isFirst) {
  ResponsePacket_GameEnd reply;
  reply.user_talent_show_info.is_first = isFirst;
  reply.user_talent_show_info.user_talent_show =
      UserTalentShow{.year = 2026, .week_number = week, .show_id = 1, .cup = cup};
  reply.user_talent_show_info.my_ranking = 4;
  reply.open_win_streak = true;
  reply.guild_id = 12;
  return reply;
}

TEST_F(LevelClearReply, FollowsTheTalentShowAndResetsTheStreakBelowItsLevel) {
  PlayerDataManager::State& player = *PlayerDataManager::state;
  auto& ranked = *PlayerDataManager::rankedEvents;
  player.IsOpenTalentShow = true;
  player.IsOpenWinning = true;
  // Starts above zero so that the reset to 0 can be seen.
  player.winningStreakValue = 3;

  FerrowIngameManager::OnGameClearReply(ReplyWithShow(9, 5, true), 1, false);
  ASSERT_TRUE(ranked.talentEventData);
  EXPECT_EQ(std::tuple(ranked.talentEventData->week, ranked.talentEventData->goods, ranked.talentEventData->rank),
            std::tuple(9, 5, 4));
  EXPECT_THAT(FerrowIngameManager::gameEndInfo->firstEnterEvent, ElementsAre(GameEndInfo::EventType::TalentShow));
  // Level 1 is below the win streak's start, so the streak starts again; the reply decides whether it stays open.
  EXPECT_EQ(player.winningStreakValue, 0);
  EXPECT_TRUE(player.IsOpenWinning);
  EXPECT_EQ(player.guild_id, 12);

  // Same week, so the show is updated in place: goods goes from 5 to 8 and no result is set aside.
  FerrowIngameManager::OnGameClearReply(ReplyWithShow(9, 8, false), 1, false);
  EXPECT_EQ(ranked.talentEventData->goods, 8);

  // A reply from next week's show: this week's waits for its reward.
  FerrowIngameManager::OnGameClearReply(ReplyWithShow(10, 1, false), 1, false);
  EXPECT_FALSE(ranked.talentEventData);
  ASSERT_TRUE(ranked.RewardAbleTalentEventData);
}

TEST_F(LevelClearReply, AReplyWithoutAShowKeepsTheRunningOneAndAnEndedShowWaitsBehindAnOlderResult) {
  auto& ranked = *PlayerDataManager::rankedEvents;
  PlayerDataManager::state->IsOpenTalentShow = true;
  // The show runs until 2033.
  constexpr int kFarEnd = 2'000'000'000;
  ResponsePacket_GameEnd running = ReplyWithShow(9, 5, true);
  running.user_talent_show_info.expire_timestamp = kFarEnd;
  FerrowIngameManager::OnGameClearReply(running, 1, false);
  ASSERT_TRUE(ranked.talentEventData);

  // A repeated report: the server sends no show.
  ResponsePacket_GameEnd repeated;
  // Only the expiry is filled in; the show and the rank keep their defaults. The stored goods 5
  // and rank 4 must not be overwritten by them.
  repeated.user_talent_show_info.expire_timestamp = kFarEnd;
  FerrowIngameManager::OnGameClearReply(repeated, 1, false);
  ASSERT_TRUE(ranked.talentEventData) << "the running show is kept";
  EXPECT_EQ(std::tuple(ranked.talentEventData->goods, ranked.talentEventData->rank), std::tuple(5, 4));

  // Last week's result still waits for its claim when this week's show ends: it is not replaced.
  ranked.RewardAbleTalentEventData = PlayerEvent::TalentRewardAbleData::FromShow(*ranked.talentEventData);
  // The older result is copied from the running show, so it gets week 8 to tell it apart from week
  // 9. After the reply for week 10, the result must still say 8 and the running show 9: neither
  // moves on while the result slot is taken.
  ranked.RewardAbleTalentEventData->week_number = 8;
  FerrowIngameManager::OnGameClearReply(ReplyWithShow(10, 1, false), 1, false);
  ASSERT_TRUE(ranked.RewardAbleTalentEventData);
  EXPECT_EQ(ranked.RewardAbleTalentEventData->week_number, 8);
  ASSERT_TRUE(ranked.talentEventData) << "this week's show becomes a result once last week's is claimed";
  EXPECT_EQ(ranked.talentEventData->week, 9);
}

}  // namespace
