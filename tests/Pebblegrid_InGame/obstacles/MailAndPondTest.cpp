/*
 * Checks when mail (O3) is collected at the bottom of a column, how it and a pond (O30) answer to
 * hits, and how a pond sends a frog. The tests start a level, act on it and let it settle before
 * they compare the board and the goals.
 */
#include "Pebblegrid_InGame/obstacles/Block_ChocolatePond.h"
#include "Pebblegrid_InGame/obstacles/ObstacleFixture.h"

namespace Pebblegrid {
namespace {

using testing::ElementsAre;
using MailAndPond = ObstacleFixture;

TEST_F(MailAndPond, MailIsCollectedWhereItComesToRestAboveNoCell) {
  Start({.rows = {"O3 # O3   # O3", ".  # .    # .", ".  # O1:1 # #"}, .goals = "O3::5"});
  Settle();
  // The first column runs to the bottom row and the last ends a row higher, with no cell below;
  // both collect their mail. In the middle the mail rests on O1 and stays, so 5 falls to 3.
  EXPECT_EQ(Text(), (Rows{". # . # .", ". # O3 # .", ". # O1:1 # #"}));
  EXPECT_EQ(Goal("O3"), 3);
  EXPECT_THAT(TakeSounds(), ElementsAre("ob_mail_out", "ob_mail_out"));
}

TEST_F(MailAndPond, MailSwappedToTheBottomCountsOnlyIfTheSwapStands) {
  const auto swapDown = [this](const std::string& color) {
    // The upper colour decides: a red coming up completes three in a row, while a blue one does
    // not and the swap is undone.
    Start({.rows = {"O3 R R", color + " O1:3 O1:3"}, .goals = "O3::2"});
    Swap({0, 1}, {0, 0});
    Settle();
    EXPECT_TRUE(IsSettledAndClean());
    return Goal("O3");
  };
  EXPECT_EQ(swapDown("B"), 2);
  EXPECT_EQ(swapDown("R"), 1);
}

TEST_F(MailAndPond, TheMailGoalStaysOpenWhileAPostBoxStands) {
  Start({.rows = {"O3 + +", ". O14:5 +"}, .goals = "O3::1,O14::1"});
  Settle();
  EXPECT_EQ(Goal("O3"), 0);
  EXPECT_TRUE(Board().IsMissionCompleteLocked(*Game().GetMissionByCollectKey("O3")));
}

TEST_F(MailAndPond, AHitPassesThroughMailButStopsAtAPond) {
  Start({.rows = {"Q:floor2|O3 Q:floor2|+ +", "O1:1 Q:floor2|O30 +"}});
  const Rows before = Text();
  for (const Vec2i& cell : {Vec2i(1, 0), Vec2i(1, 1)}) Hit(cell, 99);
  Settle();
  EXPECT_EQ(Text(), before);
  Hit({0, 1});
  Settle();
  EXPECT_EQ(TextAt({0, 1}), "Q:floor|O3");
}

TEST_F(MailAndPond, MailThatIsAGoalDrawsMissilesToWhatHoldsItUp) {
  for (const auto& [goals, weight] : {std::pair{"O3::2", 1}, std::pair{"N:B:1", 0}}) {
    Start({.rows = {"O3", "R", "O3", "G"}, .goals = goals});
    const auto weightAt = [this](int y) -> int& { return PieceAt({0, y})->obj->targetWeight.normalWeight; };
    // Starting the level may have given weights already, so they are cleared before the one call
    // under test.
    for (int y = 0; y < 4; ++y) weightAt(y) = 0;
    PieceAt({0, 3})->AddTargetWeight(*PieceAt({0, 3})->obj);
    // The weight falls on the pieces right below each mail, in rows 0 and 2, not on the mail
    // itself.
    EXPECT_THAT((std::array{weightAt(0), weightAt(1), weightAt(2), weightAt(3)}), ElementsAre(weight, 0, weight, 0));
  }
}

TEST_F(MailAndPond, APondAskedForAFrogSendsOneOntoAnOrdinaryPiece) {
  Start({.rows = {"+ + R B", "O30 + O1:1 G"}, .goals = "N:R:2"});
  // Neither a frog that is on its way nor one that has arrived is followed by another.
  for (const float seconds : {0.2f, 1.f, 1.f}) {
    Game().InvokeCustomEvent(Block_ChocolatePond::kFrogGoneEvent);
    StepSeconds(seconds);
  }
  Settle();
  EXPECT_EQ(Text(), (Rows{"+ + O29 B", "O30 + O1:1 G"}));
  // The red piece that the frog replaces counts as collected.
  EXPECT_EQ(Goal("NR"), 1);
  EXPECT_TRUE(IsSettledAndClean());
}

}  // namespace
}  // namespace Pebblegrid
