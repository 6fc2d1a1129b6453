/*
 * Checks how a level opens: the board intro that locks input, the picture behind the board, and
 * the streak gift that drops special pieces. Player level and streak are set before the level
 * loads, because the gift's step is taken at its start; the tests then let time pass and compare
 * the special pieces on the board. The gift can be held back by a pause, a tutorial or too few
 * coloured pieces, and each case also looks at what becomes of the board or the gift. The last
 * test builds the gift gauge alone on a canvas.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/level/ContinuousGiftUI.h"
#include "Ferrow/level/LevelBackdrop.h"
#include "Ferrow/level/LevelFixture.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/Layer.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/view/BoardBackdrop.h"
#include "Platform/animation/Animator.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LocalizedLabel.h"
#include "Platform/ui/kit/Compose.h"

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

/// Coloured pieces for the gift to land on, with no three alike in a line and one move to make, so that the board is
/// not dealt again.
const Pebblegrid::TestLevel kGiftLevel{
    .rows = {"R R G Y", "G B R B", "B Y B G", "Y G Y R"}, .goals = "N:R:30", .moves = 20, .spawns = "R G B Y"};

/// Nothing coloured for a gift to land on.
const Pebblegrid::TestLevel kNoColours{.rows = {"S4 S4 S4", "S4 S4 S4"}, .goals = "N:R:10", .moves = 9};

class LevelOpening : public LevelFixture {
protected:
  // Looks the board up on each call, so the helpers keep working after a test has loaded another
  // level.
  static Pebblegrid::BoardManager& Board() { return Pebblegrid::BoardManager::Instance(); }

  // Sorted, so that tests compare which specials lie on the board and not where. It counts
  // specials that the level itself placed, such as S4, along with the gift's.
  static std::vector<std::string> Specials() {
    std::vector<std::string> ids;
    for (const Pebblegrid::BlockObject* piece : Board().GetSpecialBlocks()) ids.push_back(piece->info->BlockID());
    std::ranges::sort(ids);
    return ids;
  }

  /// Plays the gift's level for a player at `level` with `streak` levels cleared in a row.
  void PlayWithStreak(int level, int streak, const Pebblegrid::TestLevel& board = kGiftLevel) {
    // Both values must be in place before PlayLevel, since the gift's step is fixed while the
    // level starts.
    PlayerDataManager::SetLevel(level);
    PlayerDataManager::SetSuccessCount(streak);
    PlayLevel(board);
  }
};

TEST_F(LevelOpening, TheBoardTakesNoInputUntilItsIntroHasPlayed) {
  // OpenLevel and not PlayLevel, which would return only once the intro is over.
  OpenLevel(kGiftLevel);
  ASSERT_TRUE(Game().boardAnim->IsPlaying());
  EXPECT_TRUE(Board().isInputLock);
  EXPECT_FALSE(Game().swapAssistant->isBoardInitialized);
  // The intro runs on the frame clock, with no display.
  driver.Wait(0.7f);
  EXPECT_FALSE(Board().isInputLock);
  EXPECT_TRUE(Game().swapAssistant->isBoardInitialized);
}

TEST_F(LevelOpening, ShowsTheLobbysPictureWhenThereIsOneAndItsOwnOtherwise) {
  // The fixture came straight from the title, so no lobby picture has been saved yet.
  EXPECT_TRUE(Game().objImg->IsActiveSelf());
  EXPECT_FALSE(Game().imgBg->GetNode().IsActiveSelf());

  ScreenShot::Instance().saveTexture = std::make_shared<const Texture>(Vec2i(8, 8), Pixel{200, 120, 90, 255});
  PlayLevel(kGiftLevel);
  EXPECT_FALSE(Game().objImg->IsActiveSelf());
  EXPECT_TRUE(Game().imgBg->GetNode().IsActiveSelf());
  EXPECT_TRUE(Game().imgBg->sprite);

  // A scene with nowhere to show the lobby keeps its own picture.
  Game().objImg->SetActive(true);
  LevelBackdrop::Show(Game().objImg, nullptr);
  EXPECT_TRUE(Game().objImg->IsActiveSelf());
}

TEST_F(LevelOpening, TheStreakGiftDropsTheSpecialsOfItsStepThenGivesTheBoardBack) {
  struct Case {
    int level;
    int streak;
    std::vector<std::string> specials;
  };
  // The level limits the step as well as the streak: five clears give step 1 at level 31 and step
  // 2 at level 32, and at level 40 three clears give step 3.
  const Case cases[]{
      {31, 5, {"S1", "S2"}}, {32, 5, {"S1", "S2", "S3"}}, {40, 3, {"S1", "S2", "S3", "S4"}}, {40, 0, {}}};
  for (const Case& test : cases) {
    PlayWithStreak(test.level, test.streak);
    // A step drops one special more than its number: two specials mean step 1, four mean step 3.
    // No specials mean step 0, which the condition keeps from becoming -1.
    const int step = static_cast<int>(test.specials.size()) - (test.specials.empty() ? 0 : 1);
    // The step is taken before the level's start clears the streak.
    EXPECT_EQ(FerrowIngameManager::gameEndInfo->lastPumbleGiftStep, step) << test.level;
    EXPECT_EQ(Game().activedPumbleGift, step);
    driver.Wait(3.5f);
    EXPECT_THAT(Specials(), ElementsAreArray(test.specials)) << test.level << " " << test.streak;
    // The gift must have left the list of working activates and returned the lock, or the player
    // could not move.
    EXPECT_TRUE(Board().workingActivates.empty());
    EXPECT_FALSE(Board().isInputLock);
  }
}

TEST_F(LevelOpening, BelowTheGiftsLevelThereIsNone) {
  // Level 30 is the last without a gift; the same streak of 5 gives step 1 at level 31.
  PlayWithStreak(30, 5);
  driver.Wait(3);
  EXPECT_THAT(Specials(), IsEmpty());
  EXPECT_EQ(FerrowIngameManager::gameEndInfo->lastPumbleGiftStep, 0);
}

TEST_F(LevelOpening, ALevelPausedBeforeTheDropGetsNoGiftAndItsBoardWaitsForPlay) {
  PlayWithStreak(31, 5);
  // Paused right after the opening, before the gift has dropped.
  Game().SetState(Pebblegrid::GameState::Pause);
  driver.Wait(3);
  EXPECT_THAT(Specials(), IsEmpty());
  EXPECT_TRUE(Board().isInputLock);
  Game().SetState(Pebblegrid::GameState::Play);
  EXPECT_FALSE(Board().isInputLock);
  // Time for a late drop to show: the pause cancels the gift, it does not merely delay it.
  driver.Wait(2);
  EXPECT_THAT(Specials(), IsEmpty());
}

TEST_F(LevelOpening, TheGiftWaitsForTheTutorialToEnd) {
  Pebblegrid::TestLevel withTutorial = kGiftLevel;
  withTutorial.tutorials = "0,0-0,0-X-Goal-0.5";
  PlayWithStreak(31, 1, withTutorial);
  // Longer than the 3.5 seconds in which the gift lands without a tutorial, so an empty board here
  // means that it waits.
  driver.Wait(4);
  EXPECT_TRUE(Game().tutorialAssistant->IsActive());
  EXPECT_THAT(Specials(), IsEmpty());

  // The tap finishes the tutorial step, and the gift then lands without a new start of the level.
  driver.TapAt({360, 640});
  driver.Wait(3);
  EXPECT_FALSE(Game().tutorialAssistant->IsActive());
  EXPECT_THAT(Specials(), ElementsAreArray({"S1", "S2"}));
}

TEST_F(LevelOpening, TooFewPiecesToLandOnHoldTheGiftBackUntilThereAreEnough) {
  // Step 1 drops two specials, but the single R is the only coloured piece among the six.
  PlayWithStreak(31, 5, {.rows = {"S4 S4 S4", "S4 R S4"}, .goals = "N:R:10", .moves = 9});
  driver.Wait(3);
  EXPECT_THAT(Specials(), ElementsAreArray({"S4", "S4", "S4", "S4", "S4"}));
  // The board stays the player's while the gift waits.
  EXPECT_FALSE(Board().isInputLock);

  Pebblegrid::SlotObject& corner = *Board().GetSlot({0, 0});
  // The old piece goes first, to free the slot for the new one. With N:G beside the R there are
  // two places to land, so S1 and S2 take both and four S4 remain.
  corner.Blocks[Pebblegrid::Layer::Block]->Delete(false);
  Board().CreateBlock(corner.index, Pebblegrid::BlockKey("N:G"));
  driver.Wait(2);
  EXPECT_THAT(Specials(), ElementsAreArray({"S1", "S2", "S4", "S4", "S4", "S4"}));
  EXPECT_FALSE(Board().isInputLock);
}

TEST_F(LevelOpening, AGiftWithNothingToLandOnGoesBackWithoutDropping) {
  PlayLevel(kNoColours);
  Pebblegrid::BoardManager& board = Board();
  board.CreateActivate(board.firstSlot->index, Pebblegrid::Activates::Ravelle_PumbleGift, "S2:", 0.1f);
  // Checked before a frame has passed: with no piece to land on, the activate is gone as soon as
  // CreateActivate returns.
  EXPECT_TRUE(board.workingActivates.empty());
  driver.Wait(1);
  EXPECT_THAT(Specials(), ElementsAreArray({"S4", "S4", "S4", "S4", "S4", "S4"}));
}

}  // namespace

namespace {

TEST_F(LevelOpening, TheGiftGaugeShowsTheStepWithItsBoxAndSegments) {
  // Level 40 is high enough not to limit the step, so the streak count alone decides it, from 0 to
  // 3.
  PlayerDataManager::SetLevel(40);
  for (int step = 0; step <= ContinuousGiftUI::kStepCount; ++step) {
    PlayerDataManager::SetSuccessCount(step);
    // A new gauge on its own canvas for each step, so that nothing shown for the step before
    // carries over.
    Node& node = Kit::TemplateOf<ContinuousGiftUI>("GiftGauge").Instantiate(&Kit::MakeCanvas("Canvas"));
    ContinuousGiftUI& gauge = *node.Get<ContinuousGiftUI>();
    gauge.UpdateState();
    driver.Step();
    EXPECT_EQ(gauge.giftLevelText->GetNode().Get<Label>()->Text(), fmt::format("{}/3", step));
    // There is no box for step 0, which borrows the first. Step 2 reads 2/3, shows gift_box_2 and
    // lights segments 0 and 1.
    EXPECT_EQ(gauge.boxImage->GetSprite().Id(), fmt::format("level/gift_box_{}", std::max(step, 1)));
    for (int segment = 0; segment < ContinuousGiftUI::kStepCount; ++segment)
      EXPECT_EQ(gauge.gaugeImages[static_cast<size_t>(segment)]->IsActiveSelf(), step > segment) << step << segment;
    EXPECT_TRUE(node.IsActiveSelf());
  }
  // Below the gift's level there is no gauge.
  PlayerDataManager::SetLevel(30);
  Node& node = Kit::TemplateOf<ContinuousGiftUI>("GiftGauge").Instantiate(&Kit::MakeCanvas("Canvas"));
  node.Get<ContinuousGiftUI>()->UpdateState();
  EXPECT_FALSE(node.IsActiveSelf());
}

}  // namespace
