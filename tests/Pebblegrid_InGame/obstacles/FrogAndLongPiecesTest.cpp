/*
 * Checks a piece that climbs after moves, a long piece that shortens from its far end, and a mower
 * filled by pieces of its colour. The frog tests make their move in a strip behind a column of
 * holes, so the match cannot touch the frog's own column. The other tests hit cells directly or
 * make a match, then compare the board, the goals and the text shown on the piece.
 */
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Platform/render/TextRenderer.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

class Frog : public BoardFixture {
protected:
  /// Starts a board whose first column is this, from the top down, beside a strip with one match to make.
  void StartBeside(const Rows& column, int moves = 9) {
    // Swapping the top two cells turns R G R R into G R R R, which clears three and drops the G to
    // the bottom.
    const Rows strip{"R", "G", "R", "R"};
    Rows rows;
    for (size_t i = 0; i < strip.size(); ++i) rows.push_back(column[i] + " # " + strip[i]);
    Start({.rows = rows, .goals = "O29::9", .moves = moves});
  }
  void MoveElsewhere() {
    Swap({2, 3}, {2, 2});
    Settle(5);
  }
  // Assumes a single frog; at() throws if none is left.
  int Row() const { return Board().GetBlocks(BlockKey("O29")).at(0)->slot->index.y; }
};

TEST_F(Frog, ClimbsOneCellAfterAMoveForFree) {
  // The frog changes places with the B above it, going from row 1 to row 2. Only the swap itself
  // is paid for, 9 to 8.
  StartBeside({"Y", "B", "O29", "P"});
  MoveElsewhere();
  EXPECT_EQ(Row(), 2);
  EXPECT_EQ(TextAt({0, 1}), "B");
  EXPECT_EQ(MovesLeft(), 8);
}

TEST_F(Frog, ClimbsAfterATapWithAHoleAndAnEmptyCellFurtherDown) {
  Start({.rows = {"B # #", "O29 # #", "O1:1 # #", "# # #", ". # S1:V"}});
  Tap({2, 0});
  Settle(5);
  EXPECT_EQ(Row(), 4);
}

TEST_F(Frog, StaysDownWhenTheMoveSwapsItOrClearsAPieceBelowIt) {
  // The swap moves the frog to the left column and completes R R R in the middle one. It stays
  // there although a B lies above it.
  Start({.rows = {"B R Y", "R O29 P", "G R B"}});
  Swap({0, 1}, {1, 1});
  Settle(5);
  EXPECT_EQ(TextAt({0, 1}), "O29");

  // The match clears the R under the frog, which falls from row 2 to row 1 and must not climb back
  // in the same move.
  Start({.rows = {"B # # #", "O29 # # #", "R R G R", "Y P B Y"}});
  Swap({3, 1}, {2, 1});
  Settle(5);
  EXPECT_EQ(TextAt({0, 1}), "O29");
}

TEST_F(Frog, TheLowerOfTwoDoesNotClimbIntoTheUpper) {
  // The upper frog trades places with B, so B now separates the two and the lower one has not
  // moved.
  StartBeside({"B", "O29", "O29", "P"});
  MoveElsewhere();
  EXPECT_EQ(Text(), (Rows{"O29 # .", "B # .", "O29 # .", "P # G"}));
}

TEST_F(Frog, WaitsAtRestUnderAnObstacleAndClimbsOnceThatIsGone) {
  StartBeside({"B", "O1:1", "O29", "P"});
  MoveElsewhere();
  EXPECT_TRUE(IsSettledAndClean());
  EXPECT_EQ(Row(), 1);
  // No move is made here: the climb held back by the box happens as soon as the box is gone.
  Hit({0, 2});
  Settle(5);
  EXPECT_EQ(Row(), 2);
}

TEST_F(Frog, LetsTheLevelEndAfterTheLastMove) {
  StartBeside({"Y", "B", "O29", "P"}, 1);
  MoveElsewhere();
  EXPECT_EQ(Game().state, GameState::Stop);
  EXPECT_EQ(Row(), 1);
}

TEST_F(Frog, IsUnhurtByHitsAndCollectedWhenItLandsAboveAHole) {
  // Hitting the frog changes nothing. Hitting the B below drops the frog onto the cell above the
  // hole, where it is collected. The later move checks that the board still works without it.
  StartBeside({"O29", "B", "#", "P"});
  Hit({0, 3});
  Settle();
  EXPECT_EQ(Goal("O29"), 9);
  Hit({0, 2});
  Settle();
  EXPECT_EQ(Goal("O29"), 8);
  MoveElsewhere();
  EXPECT_TRUE(IsSettledAndClean());
}

using Liquorice = BoardFixture;

TEST_F(Liquorice, LosesItsFarEndAtEachHitAndHitsThatComeTooSoonAreLost) {
  Start({.rows = {"O13:R_3 + +"}, .goals = "O13::2"});
  // Each round sends two hits 0.2 seconds apart and only one cell goes. The goal is read at the
  // start of a round to show that a shortened piece does not count until its last cell is gone.
  for (const char* after : {"O13:R_3 + .", "O13:R_3 . .", ". . ."}) {
    EXPECT_EQ(Goal("O13"), 2);
    Hit({0, 0});
    StepSeconds(0.2f);
    Hit({0, 0});
    Settle();
    EXPECT_EQ(Text(), Rows{after});
  }
  EXPECT_EQ(Goal("O13"), 1);
}

TEST_F(Liquorice, TheLastMovesHitStillWinsTheLevel) {
  Start({.rows = {"O13:U_1 # # #", "R R G R"}, .goals = "O13::1", .moves = 1});
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(Liquorice, AMalformedParameterIsRefusedWhenTheLevelLoads) {
  // A number that can be read is not enough: a negative or enormous length must be refused as
  // well.
  for (const char* key : {"O13:X_2", "O13:U_two", "O13:U_-1", "O13:U_2000000000"})
    EXPECT_THROW(Start({.rows = {key}}), FormatError) << key;
}

class LawnMower : public BoardFixture {
protected:
  std::string Shown(Vec2i cell) const { return PieceAt(cell)->View()->GetNode().GetInChildren<TextRenderer>()->text; }
};

TEST_F(LawnMower, ReadsItsParameterLeniently) {
  // Either separator is accepted and missing parts take the defaults U, R and 1. An unreadable
  // count becomes 0 instead of the default 1.
  for (const auto& [text, read] :
       {std::pair{"L-B-10", "L-B-10"}, {"D_Y_3", "D-Y-3"}, {"", "U-R-1"}, {"R-G", "R-G-1"}, {"x-x-x", "U-R-0"}})
    EXPECT_EQ(BlockKey("O35", text).GetNewBlock()->Parameter(), read);
}

TEST_F(LawnMower, IgnoresHitsAndCountsItsColourAsTheFlightsLand) {
  Start({.rows = {"O35:R-R-3 + R G R"}});
  for (int x = 0; x < 5; ++x) Hit({x, 0});
  // The level drops by two, from 3 to 1, while the flights are still under way. The text keeps
  // showing 3 until they land.
  ASSERT_TRUE(StepUntil([&] { return PieceAt({0, 0})->level == 1; }, 1));
  EXPECT_EQ(Shown({0, 0}), "3");
  Settle();
  EXPECT_EQ(Shown({0, 0}), "1");
}

TEST_F(LawnMower, OnceFullItPassesTheRestToTheNextAndMowsItsLine) {
  // The lower mower takes two of the three reds and mows to its left, so the box behind it at the
  // right edge survives. The third red goes to the upper mower, which is left needing one.
  Start({.rows = {"R G R G R", "O35:R-R-2 + O1:1 O1:1 O1:1", "B Y + O35:L-R-2 O1:1"}, .goals = "O35::5"});
  for (const int x : {0, 2, 4}) Hit({x, 2});
  Settle();
  EXPECT_EQ(Goal("O35"), 4);
  EXPECT_EQ(TextAt({0, 1}), "O35:R-R-1");
  EXPECT_EQ(Text()[2], ". . . . O1:1");
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(LawnMower, WhatTheLastMoveEarnsThroughItWinsTheLevel) {
  Start({.rows = {"R R G R", "O35:R-R-3 + O1:1 O7:1"}, .goals = "O7::1", .moves = 1});
  Swap({3, 1}, {2, 1});
  Settle();
  EXPECT_TRUE(Game().isSuccess);
}

}  // namespace
}  // namespace Pebblegrid
