/*
 * Checks obstacles that count down by hits or by colour: toy blocks, balloons, a sunflower box and
 * toasters. Each test hits them through the board or by calling OnCrush or OnNearCrush on a piece,
 * then compares levels and goals once the board has settled.
 */
#include <set>

#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using ToysAndFlowers = BoardFixture;

TEST_F(ToysAndFlowers, AToyBlockAnswersToItsColourAndAGoalCountsThemAll) {
  Start({.rows = {"O46:R2 O46:B1 O46:R1 #", "R R G R"}, .goals = "O46:G3:5"});
  Swap({3, 0}, {2, 0});
  Settle();
  // The red toys above the match lose a level, which removes O46:R1, and the blue one ignores it.
  // The last row is the bottom one, into which the others have dropped.
  EXPECT_EQ(Text().back(), "O46:R1 O46:B1 . G");
  EXPECT_EQ(Board().GetBlocks(BlockKey("O46:B1")).size(), 1u);
  // A hit by S4 without a colour leaves the toy at R1.
  Cell({0, 0}).info->OnCrush({.block = BlockKey("S4").GetNewBlock()});
  Hit({1, 0});
  Settle();
  EXPECT_EQ(Text().back(), "O46:R1 . . G");
  // The goal names G3 but counts any toy: one red and one blue take 5 to 3.
  EXPECT_EQ(Goal("O46"), 3);
}

TEST_F(ToysAndFlowers, ABalloonSplashesForItsColourAndSetsOffTheNextOnce) {
  Start({.rows = {"F3:1 O1:3 O1:3 # #", "O20:G2 O20:R2 # O20:B1 #", "G G G|V1 B G"}});
  Cell({3, 1}).info->OnNearCrush({.block = BlockKey("N:G").GetNewBlock()});
  Cell({0, 1}).info->OnNearCrush({.block = BlockKey("N:G").GetNewBlock()});
  StepSeconds(0.1f);
  Hit({0, 1});
  Settle();
  // Each of the two balloons loses just one level, although the first is hit again 0.1 seconds
  // later. The blue one ignores green, and O1 in column 2 is out of reach.
  EXPECT_EQ(Text(), (Rows{". O1:2 O1:3 # #", "O20:G1 O20:R1 # O20:B1 #", ". . G|V1 B G"}));
}

TEST_F(ToysAndFlowers, ABalloonThatBurstsAsTheLevelEndsStillCounts) {
  Start({.rows = {"O20:G2"}, .goals = "O20:G1:1"});
  Hit({0, 0}, 2);
  // The level fails before the balloon's count has arrived, and the late count must still win it.
  Game().SetState(GameState::Fail);
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(ToysAndFlowers, ABalloonOfNoColourDrawsOneThatIsNotOrange) {
  // Forty balloons, so that each of the five colours turns up among the draws.
  Start({.rows = Rows(8, "O20:O1 O20:X1 O20:O1 O20:X1 O20:O1")});
  std::set<std::string> drawn;
  for (const BlockObject* balloon : Board().GetBlocks(BlockKey("O20"))) drawn.insert(balloon->info->Parameter());
  EXPECT_EQ(drawn, (std::set<std::string>{"R1", "G1", "B1", "Y1", "P1"}));
}

TEST_F(ToysAndFlowers, ASunflowerBoxYieldsFourteen) {
  Start({.rows = {"+ + S1:H", "O38:11 + S1:H"}, .goals = "O37::14"});
  Tap({2, 0});
  Settle();
  EXPECT_EQ(TextAt({0, 0}), "O38:10");
  Tap({2, 0});
  Settle();
  EXPECT_EQ(Goal("O37"), 12);
  Hit({1, 1}, 3);
  EXPECT_EQ(Goal("O37"), 9);
  Hit({0, 0}, 9);
  Settle();
  // Five hits have left the box at 6. The next five yield a flower each, taking 9 to 4, and the
  // sixth opens it onto four flower pieces. The spare hits do not touch those.
  EXPECT_EQ(Goal("O37"), 4);
  EXPECT_EQ(Text(), (Rows{"O37 . .", "O37 O37 O37"}));
  EXPECT_TRUE(IsSettledAndClean());

  for (const Vec2i& cell : {Vec2i(0, 0), {0, 1}, {1, 0}, {2, 0}}) Hit(cell);
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

class Toaster : public BoardFixture {
protected:
  // The hits come with no settling between them. With 0 hits this only waits.
  void Charge(Vec2i cell, int hits) {
    for (int hit = 0; hit < hits; ++hit) Hit(cell);
    Settle();
    // It cools down for a moment after its toast has left.
    StepSeconds(0.5f);
  }
  int Oranges() const { return static_cast<int>(Board().GetBlocks(BlockKey("N:O")).size()); }
};

TEST_F(Toaster, PopsUntilTheGoalHasItsOrangesAndThenAllClose) {
  Start({.rows = {"O42:1 R # G # B # Y # F1:1|O42:3", "# # # # # # # # # #", "# R # G # B # Y # #"}, .goals = "N:O:4"});
  Charge({0, 2}, 3);
  EXPECT_EQ(Oranges(), 3);
  Charge({0, 2}, 2);
  EXPECT_EQ(Oranges(), 3);
  Charge({0, 2}, 1);
  // The goal lacks one orange, so this pop makes one instead of three.
  EXPECT_EQ(Oranges(), 4);
  Tap({0, 2});
  Charge({9, 2}, 3);
  // The grass is gone from the text as well: the hits on the closed toaster went through to the
  // floor.
  EXPECT_EQ(TextAt({9, 2}), "O42:0");
  EXPECT_EQ(Oranges(), 4);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Toaster, TwoThatPopTogetherShareTheCount) {
  Start({.rows = {"O42:1 R # G # B # Y # O42:1", "# # # # # # # # # #", "# R # G # B # Y # #"}, .goals = "N:O:4"});
  Hit({9, 2});
  Charge({0, 2}, 1);
  // Three from one and one from the other, not three from each.
  EXPECT_EQ(Oranges(), 4);
  EXPECT_EQ(TextAt({0, 2}), "O42:0");
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(Toaster, WaitsForThreePiecesAndNeverClosesWithoutAGoal) {
  Start({.rows = {"O42:1 R # G # ."}});
  Hit({0, 0});
  StepSeconds(3);
  // Only two pieces are there to turn orange. The charge is kept, and the toaster pops once a
  // third piece appears, without another hit.
  EXPECT_EQ(Oranges(), 0);
  Board().CreateBlock({5, 0}, "N", "B");
  Charge({0, 0}, 0);
  EXPECT_EQ(Text(), Rows{"O42:1 O # O # O"});
}

}  // namespace
}  // namespace Pebblegrid
