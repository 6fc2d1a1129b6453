/*
 * Checks obstacles that release something when hit, by comparing the hit points left, the number
 * of released pieces and the goals. A released piece may itself be a goal, so the tests look at
 * whether the goal was raised first or was already set by the level. Most steps settle the board
 * before reading it, because thrown pieces need time to land and the rest to fall.
 */
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// The obstacles that hold something: boxes of items, boxes that throw pieces, and bottles of slime.
class Containers : public BoardFixture {
protected:
  int Count(std::string_view id) const { return static_cast<int>(Board().GetBlocks(BlockKey(id)).size()); }
  void HitAndSettle(Vec2i cell, int power = 1) {
    Hit(cell, power);
    Settle();
  }
  /// One action through the two lowest cells on the left.
  void Blast() {
    // Both cells receive the same CrushInfo object, which makes this one action on two cells
    // rather than two separate hits.
    const CrushInfo blast{.specialCrush = true};
    for (const int x : {0, 1}) Cell({x, 0}).info->OnCrush(blast);
    Settle();
  }
};

TEST_F(Containers, ACoverTakesOneHitOfAnyPowerAndThenEachHitPointIsAnItem) {
  // The five points are one cover and four items. The power of 3 removes only the cover, then hits
  // of 1 and 2 take three items, so the goal goes from 9 to 6. The last hit of 2 finds a single
  // item.
  Start({.rows = {"+ +", "O5:5 +"}, .goals = "O5::9"});
  HitAndSettle({1, 1}, 3);
  EXPECT_EQ(TextAt({0, 0}), "O5:4");
  EXPECT_EQ(Goal("O5"), 9);
  HitAndSettle({0, 0});
  HitAndSettle({0, 1}, 2);
  EXPECT_EQ(Goal("O5"), 6);
  HitAndSettle({0, 0}, 2);
  EXPECT_EQ(Goal("O5"), 5) << "the box itself is not collected";
  EXPECT_EQ(Text(), (Rows{". .", ". ."}));
}

TEST_F(Containers, ABlastTakesAnItemForEachCellUnlessItOpenedTheDoor) {
  // Eleven points are a door and ten items. The first blast only opens the door, and five more
  // take two items each.
  Start({.rows = {"+ +", "O41:11 +"}, .goals = "O41::10"});
  Blast();
  EXPECT_EQ(Goal("O41"), 10);
  for (const int left : {8, 6, 4, 2, 0}) {
    Blast();
    EXPECT_EQ(Goal("O41"), left);
  }
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(Containers, AMatchAlongABoxTakesACookieForEachTouchingPiece) {
  // The match R R R lies under both columns of the box. An open box, O5:4, loses two, but O5:5
  // still has its cover and loses only that.
  for (const auto& [before, after] : {std::pair{"O5:4", "O5:2"}, {"O5:5", "O5:4"}}) {
    Start({.rows = {"+ + # #", std::string(before) + " + # #", "R R G R"}});
    Swap({3, 0}, {2, 0});
    Settle();
    EXPECT_EQ(TextAt({0, 1}), after);
  }
}

TEST_F(Containers, ABigBearBecomesFourSmallOnesAndOnlyThoseCount) {
  Start({.rows = {"+ + R G B", "O31 + G B R"}, .goals = "O44::4"});
  HitAndSettle({1, 1});
  EXPECT_EQ(Count("O31"), 0);
  EXPECT_EQ(Count("O44"), 4);
  // Each small bear took the place of an ordinary piece, so two of the six are left.
  EXPECT_EQ(Count("N"), 2);
  EXPECT_EQ(Goal("O44"), 4);

  // The list is fetched again on each turn because settling moves the pieces. The count is checked
  // first, since front() on an empty list is undefined.
  for (int bear = 0; bear < 4 && Count("O44") > 0; ++bear)
    HitAndSettle(Board().GetBlocks(BlockKey("O44")).front()->slot->index);
  EXPECT_TRUE(Game().isSuccess);
}

// Or the level could not be won with extra moves.
TEST_F(Containers, WhatTheLastMoveBreaksWaitsForTheRefillToThrowItsContents) {
  // No O1 is on the board, so the goal O1::1 stays open and the level cannot count as won while
  // the O3 goal is still 0.
  for (const auto& [box, contents, goals] : {std::tuple("O31", "O44", "O44::4"), {"O14:1", "O3", "O3::0,O1::1"}}) {
    Start({.rows = {"+ + R G B Y S1:H", box + std::string(" + O15 O15 O15 O15 O15")},
           .goals = goals,
           .moves = 1,
           .spawns = "R G B Y P"});
    // The special spends the only move and clears the ordinary pieces in its row, so the contents
    // need spawned pieces to land on. The goal must then equal what lies on the board, with
    // nothing lost or collected early.
    Tap({6, 1});
    Settle();
    EXPECT_EQ(Game().state, GameState::Stop);
    EXPECT_GT(Count(contents), 0) << box;
    EXPECT_EQ(Count(contents), Goal(contents)) << box;
  }
}

TEST_F(Containers, APostBoxThrowsThreeLettersAndRaisesTheirGoalBeforeItIsCollected) {
  Start({.rows = {"# # # R G B", "+ + # G B R", "O14:5 + # R G B"}, .goals = "O14::1,O3::0"});
  for (int left = 4; left > 0; --left) {
    HitAndSettle({0, 0});
    // The tap must not cost a hit point: the level read next reflects the hits alone.
    Tap({1, 1});
    EXPECT_EQ(PieceAt({0, 0})->level, left);
  }
  EXPECT_EQ(Goal("O3"), 0);

  // The fifth hit breaks the box. Its own goal reaches 0 at this point, and play goes on only
  // because the three letters have raised theirs to 3.
  HitAndSettle({0, 0});
  EXPECT_EQ(Text()[0], "# # # O3 O3 O3");
  EXPECT_EQ(Goal("O14"), 0);
  EXPECT_EQ(Goal("O3"), 3);
  EXPECT_EQ(Game().state, GameState::Play);

  // Nine ordinary pieces less the three replaced by letters leaves six. Clearing those is enough
  // to win, without a hit on any letter.
  for (int piece = 0; piece < 6 && Count("N") > 0; ++piece)
    HitAndSettle(Board().GetBlocks(BlockKey("N")).front()->slot->index);
  EXPECT_TRUE(Game().isSuccess);
}

TEST_F(Containers, JamCoversWhatExistsOfItsSurroundingsLargePiecesIncluded) {
  // The ring around the 2x2 piece would be 4x4, but the board's edges cut it to 3x3, hence nine
  // V1. One of them lies over O21, and the V1 goal stays at 5.
  Start({.rows = {". . . .", ". . . .", "+ + + +", "O32:2 + O21:3 +"}, .goals = "O32::2,V1::5"});
  HitAndSettle({0, 0});
  EXPECT_EQ(Count("V1"), 0);
  HitAndSettle({0, 0});
  EXPECT_EQ(Count("V1"), 9);
  EXPECT_TRUE(PieceAt({2, 0}, Layer::Overlay));
  EXPECT_EQ(Goal("O32"), 1);
  EXPECT_EQ(Goal("V1"), 5);
}

TEST_F(Containers, HoneyPoursWhereItHasFallenToAndAddsEachSlimeToTheGoal) {
  Start({.rows = {"# + # #", "# O40:4 # #", "V1 . . #", ". . + +", ". . O21:3 +"}, .goals = "O40::1,V1::1"});
  Settle();
  ASSERT_EQ(TextAt({1, 0}), "O40:4");
  ASSERT_EQ(TextAt({1, 1}), "+");

  // From its new place the ring covers 3x3 cells, of which O21 keeps two, leaving seven. One
  // already held V1, so six are new and the goal rises from 1 to 7.
  for (int hit = 0; hit < 4; ++hit) HitAndSettle({1, 1});
  EXPECT_EQ(Text(), (Rows{"# . # #", "# . # #", "V1 V1 V1 #", "V1 V1 + +", "V1 V1 O21:3 +"}));
  EXPECT_EQ(Goal("O40"), 0);
  EXPECT_EQ(Goal("V1"), 7);
  EXPECT_TRUE(IsSettledAndClean());
}

}  // namespace
}  // namespace Pebblegrid
