/*
 * Tests what follows a cleared level: the coin bonus, the clear popup and the way back to the
 * lobby. Clear opens a level with a special on the board, sets its difficulty and forces the
 * success state. WaitForBonus then catches the engine's converter while it works, so a test can
 * price its planned specials before they land, and WaitForClearPopup waits for the end. Expected
 * coins are the difficulty's base, plus the board's own special, plus that plan. The saved coin
 * total and the counter on screen are read separately and must agree.
 */
#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowBlockConverterStageEnd.h"
#include "Ferrow/level/GameClearPanel.h"
#include "Ferrow/level/IngameCoinInfo.h"
#include "Ferrow/level/IngameMoveCountPanel.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupGameClear.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/animation/Animator.h"
#include "Platform/ui/Label.h"
#include "support/board/BoardPointer.h"

namespace {

using Pebblegrid::FerrowBlockConverterStageEnd;
using Pebblegrid::GameState;

/// Nothing lines up and nothing refills, so after the bonus's blasts no further special can form. One "S4" waits on
/// the board.
Pebblegrid::TestLevel BonusLevel(int moves) {
  return {.rows = {"R G B Y P", "G B Y P R", "B Y P R G", "Y P R G S4"}, .goals = "N:R:10", .moves = moves};
}

/// Reads the engine's plan of specials, one for each move that was left, and raises its skip flag as a tap would.
struct PlannedSpecials : FerrowBlockConverterStageEnd {
  // Naming the protected member through this derived struct gives a pointer to a member of the
  // base, so it can be applied to the engine's own object without casting it to a type it isn't.
  // The sum uses the bonus's own prices, so changed options are included.
  static int Price(FerrowBlockConverterStageEnd& bonus) {
    int coins = 0;
    for (const Pebblegrid::BlockPtr& planned : bonus.*(&PlannedSpecials::randomSpecialKeyList))
      coins += bonus.PriceOf(planned->BlockID());
    return coins;
  }
  static void Skip(FerrowBlockConverterStageEnd& bonus) { bonus.*(&PlannedSpecials::isSkip) = true; }
};

class LevelClear : public LevelFixture {
protected:
  /// Plays the bonus level with the record's difficulty and clears it with `moves` left.
  void Clear(int moves, int difficulty) {
    // The order matters: the difficulty is written to the map data once the level is open, and
    // before the success state starts the bonus that reads it for the base coins.
    PlayLevel(BonusLevel(moves));
    (*FerrowIngameManager::gameStartMapData)->difficulty = difficulty;
    Game().SetState(GameState::Success);
  }

  // The converter starts some frames after the success state, so the board's working list is
  // polled for it. The pointer found is not owned by the test and is meant for use while the bonus
  // runs.
  FerrowBlockConverterStageEnd* WaitForBonus() {
    FerrowBlockConverterStageEnd* found = nullptr;
    driver.WaitUntil([&] {
      for (const auto& working : Pebblegrid::BoardManager::Instance().workingActivates)
        if ((found = dynamic_cast<FerrowBlockConverterStageEnd*>(working.Get()))) return true;
      return false;
    });
    return found;
  }

  PopupGameClear* WaitForClearPopup() {
    driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameClear; }, 60);
    return dynamic_cast<PopupGameClear*>(PopupManager::Instance().GetCurrentPopup());
  }

  // The cast is unchecked, so this fits just those levels whose mode panel is the move counter.
  IngameCoinInfo& Counter() { return *static_cast<IngameMoveCountPanel&>(*Game().modePanel).coinUI; }
  int Coins() const { return FerrowIngameManager::gameEndInfo->coinCount; }
};

// Three moves at difficulty 1 give 20 for the base, 5 for the S4 on the board and the price of
// three planned specials, whose kinds vary and so are priced from the plan.
TEST_F(LevelClear, TheBonusPaysTheBaseTheBoardsSpecialsAndOneSpecialPerMoveLeftAsTheyLand) {
  Clear(3, 1);
  FerrowBlockConverterStageEnd& bonus = *WaitForBonus();
  const int planned = PlannedSpecials::Price(bonus);
  EXPECT_EQ(Counter().Count(), 20) << "a Hard level's base coins show first";
  EXPECT_TRUE(Counter().GetNode().IsActiveInHierarchy());

  std::vector<int> shown;
  driver.WaitUntil(
      [&] {
        // Keeps a value when it differs from the last one, which turns many polls into the list of
        // steps the player saw.
        if (shown.empty() || shown.back() != Counter().Count()) shown.push_back(Counter().Count());
        return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameClear;
      },
      60);
  EXPECT_EQ(Coins(), 20 + 5 + planned);
  // The base and four landings could show five values. Asking for four leaves room for two to land
  // between polls, while a bonus paid in one jump would still fail.
  EXPECT_EQ(Counter().Count(), Coins());
  // The S4 and the three specials from the moves each land on their own.
  EXPECT_GE(shown.size(), 4u);
}

// The bonus can be ended more than once, so paying out the plan must happen a single time. With a
// base of 5 and the S4's 5, the total is 10 plus the plan, not 10 plus twice the plan.
TEST_F(LevelClear, ABonusThatEndsTwiceCountsItsPlannedSpecialsOnce) {
  PlayerDataManager::LiveRecord().gid = 11;
  Clear(3, 0);
  FerrowBlockConverterStageEnd& bonus = *WaitForBonus();
  const int planned = PlannedSpecials::Price(bonus);
  // A plan worth nothing would hide a double count, so the test stops here if it is empty.
  ASSERT_GT(planned, 0);
  // A skipping tap ends it at once; the end of its waves, or a second tap, ends it again.
  PlannedSpecials::Skip(bonus);
  bonus.OnDespawn();
  bonus.OnDespawn();
  WaitForClearPopup();
  EXPECT_EQ(Coins(), 5 + 5 + planned);
  EXPECT_EQ(Counter().Count(), Coins());
}

TEST_F(LevelClear, ThePricesAndTheBaseComeFromTheOptions) {
  SpecDataManager& spec = SpecDataManager::Instance();
  // The option list is optional and must exist before anything is added to it.
  if (!spec.specData.option) spec.specData.option.emplace();
  spec.specData.option->push_back({.option_id = "CLEAR_COIN_SPECIAL_BLOCK_S4", .option_value = "9"});
  spec.specData.option->push_back({.option_id = "CLEAR_COIN_DEFAULT_BY_DIFFICULTY_0_1", .option_value = "40"});
  // Options are looked up through an index, so the added entries count once it has been rebuilt,
  // and that has to happen before the level is cleared.
  spec.RebuildOptionIndex();
  Clear(3, 1);
  FerrowBlockConverterStageEnd& bonus = *WaitForBonus();
  const int planned = PlannedSpecials::Price(bonus);
  EXPECT_EQ(bonus.clearCoinS1, FerrowBlockConverterStageEnd::kDefaultClearCoinS1);
  WaitForClearPopup();
  // The base is now 40 instead of 20 and the S4 pays 9 instead of 5. The plan was priced by the
  // same bonus, so any S4 in it also counts as 9.
  EXPECT_EQ(Coins(), 40 + 9 + planned);
}

TEST_F(LevelClear, ALevelClearedWithNoMovesAndNoSpecialsPaysItsBaseCoins) {
  const std::pair<int, int> baseByDifficulty[]{{0, 5}, {1, 20}, {2, 30}};
  for (const auto& [difficulty, base] : baseByDifficulty) {
    PlayLevel({.rows = {"R G B", "G B R", "B R G"}, .goals = "N:R:10", .moves = 1});
    (*FerrowIngameManager::gameStartMapData)->difficulty = difficulty;
    Game().SetState(GameState::Success);
    // Moves left are turned into specials, so the count is emptied before any frame runs. With no
    // special on the board either, the base is all that remains.
    Game().move.SetCount(0);
    WaitForClearPopup();
    EXPECT_EQ(Coins(), base) << difficulty;
  }
}

// The same tap is tried on both sides of the limit. At level 10 the bonus keeps working, while at
// level 11 the tap clears the working list and the full sum, 20 + 5 + the plan, is there at once,
// before the popup opens.
TEST_F(LevelClear, ATapSkipsTheBonusOnlyAboveLevelTenAndNeverLowersTheCoins) {
  PlayerDataManager::LiveRecord().gid = 10;
  Clear(3, 1);
  WaitForBonus();
  driver.Wait(0.5f);
  EXPECT_FALSE(Game().tabObj->IsActiveSelf());
  driver.TapAt(driver.PointOf("Goals"));
  driver.Step(2);
  EXPECT_FALSE(Pebblegrid::BoardManager::Instance().workingActivates.empty()) << "level 10 watches it all";
  WaitForClearPopup();

  PlayerDataManager::LiveRecord().gid = 11;
  Clear(3, 1);
  FerrowBlockConverterStageEnd& bonus = *WaitForBonus();
  const int planned = PlannedSpecials::Price(bonus);
  driver.Wait(0.5f);
  EXPECT_TRUE(Game().tabObj->IsActiveSelf());
  driver.TapAt(driver.PointOf("Goals"));
  driver.Step(2);
  EXPECT_TRUE(Pebblegrid::BoardManager::Instance().workingActivates.empty());
  EXPECT_EQ(Coins(), 20 + 5 + planned);
  EXPECT_EQ(Counter().Count(), Coins());
  WaitForClearPopup();
  EXPECT_FALSE(Game().tabObj->IsActiveSelf());
}

TEST_F(LevelClear, ThePopupOpensOnASavedClearAndShowsTheLevelsDifficultyAndPraise) {
  // Read before the clear, which raises it by one.
  const int level = PlayerDataManager::Level();
  Clear(9, 2);
  // Set after the success state but before the popup, since the event items are passed on with the
  // saved clear.
  Game().outGameCollectCount = 4;
  PopupGameClear& popup = *WaitForClearPopup();
  EXPECT_EQ(PlayerDataManager::Level(), level + 1) << "the clear is recorded before the popup";
  EXPECT_EQ(FerrowIngameManager::gameEndInfo->EventCoins(GameEndInfo::EventType::BlockCollect), 4)
      << "the event items gathered go to the lobby with the clear";
  using Pebblegrid::DifficultyType;
  EXPECT_FALSE(popup.gameStartPanel.at(DifficultyType::Normal)->GetNode().IsActiveSelf());
  GameClearPanel& shown = *popup.gameStartPanel.at(DifficultyType::SuperHard);
  EXPECT_TRUE(shown.GetNode().IsActiveSelf());
  // Nine moves left fall in the third step of praise, which is index 2.
  EXPECT_EQ(shown.CheckMove(), 2);
  EXPECT_EQ(shown.clearText->Text(), "Great play!");
  EXPECT_TRUE(popup.anim->IsInState("FXA_PopupLevelClear"));
}

// Checks both edges of the steps: 0 to 3 moves give 0, 4 to 7 give 1, 8 and 9 give 2, and 10 or
// more give 3. The method needs nothing but the move count, so a bare panel without a scene will
// do.
TEST(GameClearPanel, PraisesByTheMovesLeft) {
  GameClearPanel panel;
  const std::pair<int, int> cases[]{{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {9, 2}, {10, 3}, {30, 3}};
  for (const auto& [moves, praise] : cases) {
    panel.moveCnt = moves;
    EXPECT_EQ(panel.CheckMove(), praise) << moves;
  }
}

TEST_F(LevelClear, TheButtonComesUpAfterTheCelebrationAndATapHurriesItOnlyPastLevelTen) {
  Clear(2, 0);
  PopupGameClear& popup = *WaitForClearPopup();
  // The level is changed while the popup is open, so one popup shows both behaviours: the limit is
  // looked at when the tap comes.
  PlayerDataManager::LiveRecord().gid = 10;
  driver.TapAt(driver.PointOf("Celebration"));
  driver.Step(3);
  EXPECT_EQ(driver.Find("ButtonRow/Continue"), nullptr);
  // The celebration's time is still running, so the missing button is due to the refused tap and
  // not to a slow frame.
  EXPECT_LT(popup.currentTime, popup.waitTime);

  PlayerDataManager::LiveRecord().gid = 11;
  driver.TapAt(driver.PointOf("Celebration"));
  driver.Step(3);
  ASSERT_NE(driver.Find("ButtonRow/Continue"), nullptr);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; });
}

TEST_F(LevelClear, BackLeavesForTheLobbyLikeTheButton) {
  Clear(2, 0);
  WaitForClearPopup();
  driver.PressBack();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; });
}

}  // namespace

namespace {

// Opens the banner directly instead of clearing the level. After one second it still shows and
// nothing works on the board, so the bonus that follows comes from the end of the banner's wait.
TEST_F(LevelClear, TheLevelClearBannerStartsTheBonusWhenItsWaitIsOverAndCloses) {
  PlayLevel(BonusLevel(2));
  PopupManager::Instance().Open(E_Popup::PopupLevelClear);
  driver.Wait(1);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::PopupLevelClear);
  EXPECT_TRUE(Pebblegrid::BoardManager::Instance().workingActivates.empty());
  WaitForBonus();
  driver.WaitUntil([] { return !PopupManager::Instance().GetCurrentPopup(); });
}

}  // namespace

namespace {

TEST_F(LevelClear, ASwapThatMeetsTheGoalRunsTheBonusAndThePopupAndGoesOnToTheLobby) {
  // Bringing the red down from the middle lines up three reds on the top row.
  PlayLevel({.rows = {"R G R Y", "G R B G", "B Y G B"}, .goals = "N:R:3", .moves = 5});
  const int level = PlayerDataManager::Level();
  // Cells are column then row, with rows counted up from the bottom. {1, 2} is the G between the
  // two reds of the top row and {1, 1} is the R under it, so the swap makes R R R.
  Pebblegrid::BoardPointer::Swap({1, 2}, {1, 1});
  FerrowBlockConverterStageEnd& bonus = *WaitForBonus();
  const int planned = PlannedSpecials::Price(bonus);
  // The swap costs one of the five moves, which leaves four to turn into specials.
  EXPECT_EQ(Game().endClearMove, 4);
  WaitForClearPopup();
  EXPECT_EQ(PlayerDataManager::Level(), level + 1);
  // Specials that form while the bonus's blasts settle may pay more, never less.
  EXPECT_GE(Coins(), 5 + planned);
  LeaveClearPopup();
  driver.WaitUntil([] { return CurrentScene() == E_SCENE::Lobby; });
}

}  // namespace
