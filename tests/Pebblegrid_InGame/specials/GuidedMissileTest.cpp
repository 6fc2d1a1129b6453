/*
 * Checks how missiles choose a target, follow it and replace it when it is lost. Tests either set
 * off a missile piece or create the activation directly, let it fly for a moment, change the board
 * beneath it, and compare the letters once it has settled. Goals steer the choice, so most layouts
 * name green pieces as the goal and place few of them.
 */
#include "Pebblegrid_InGame/specials/GuidedMissile.h"

#include "Pebblegrid_InGame/specials/BlastFixture.h"

namespace Pebblegrid {
namespace {

using Missile = BlastFixture;

TEST_F(Missile, HomesOnAGoalPieceAndHitsOnlyThat) {
  Lay({"mxRYRGRY"}, "N:G:5");
  Tap({0, 0});
  Settle();
  EXPECT_EQ(Letters(), Rows{"..RYR.RY"});
  EXPECT_EQ(Goal("NG"), 4);
}

TEST_F(Missile, FindsAnotherTargetWhenItsOwnIsGone) {
  Lay({"x#RGRYGR"}, "N:G:5");
  Board().CreateActivate({0, 0}, Activates::Special_2x2);
  StepSeconds(0.2f);
  // Both green pieces are equal targets, so the test reads which one is reserved and destroys that
  // one. The missile must then take the other, and both end up gone.
  const bool aimsLeft = !Cell({3, 0}).Blocks.Top()->targetUserList.empty();
  Hit({aimsLeft ? 3 : 6, 0});
  Settle();
  EXPECT_EQ(Letters(), Rows{"x#R.RY.R"});
}

TEST_F(Missile, FollowsATargetThatFalls) {
  Lay({"G#x", "R#x", "B#x", "R#x"}, "N:G:5");
  Board().CreateActivate({2, 0}, Activates::Special_2x2);
  StepSeconds(0.1f);
  // Removing the two lowest pieces drops the green target from y 3 to y 1. The red one above them
  // lands at y 0 and must survive.
  for (const int y : {0, 1}) Hit({0, y});
  Settle();
  EXPECT_EQ(Letters(), (Rows{".#x", ".#x", ".#x", "R#x"}));
}

TEST_F(Missile, ACarrierSetsItsLoadOffWhereTheGoalsAreThickest) {
  // The middle row and the last column each hold three goal pieces. The row load clears the former
  // and wears each 2 there to x, the column load clears the latter. The bomb lands at the right
  // end of the middle row and reaches two cells, so it takes the whole last column and wears down
  // columns 5 and 6.
  const std::pair<Activates, Rows> cases[] = {
      {Activates::Special_2x2_4x1H, {"2######G", "########", ".x.xxxx.", "########", "2######G"}},
      {Activates::Special_2x2_4x1V, {"2######.", "########", "G2G2222.", "########", "2######."}},
      {Activates::Special_2x2_3x3, {"2######.", "########", "G2G22xx.", "########", "2######."}},
  };
  for (const auto& [key, after] : cases) {
    Lay({"2######G", "########", "G2G2222G", "########", "2######G"}, "N:G:9");
    Board().CreateActivate({0, 0}, key);
    Settle();
    EXPECT_EQ(Letters(), after) << EnumName(key);
  }
}

TEST_F(Missile, TakesTheFloorOfItsCellToWhatItHits) {
  Lay({"BGY", "###", "p##"}, "N:G:5");
  Board().CreateActivate({0, 0}, Activates::Special_2x2);
  Settle();
  EXPECT_EQ(Letters().front(), "BpY");
}

TEST_F(Missile, WithNothingToHitItCirclesUntilTheLevelIsDecided) {
  Lay({"m"});
  Hit({0, 0});
  // With its one cell locked, the board offers no target. The effect must outlast both play and
  // pause and end only after the level has failed.
  Cell({0, 0}).SetState(SlotObject::SlotState::Transform);
  StepSeconds(3);
  Game().SetState(GameState::Pause);
  StepSeconds(3);
  EXPECT_EQ(Working(), std::vector{Activates::Special_2x2});

  Game().SetState(GameState::Fail);
  StepSeconds(3);
  EXPECT_THAT(Working(), testing::IsEmpty());
}

}  // namespace
}  // namespace Pebblegrid
