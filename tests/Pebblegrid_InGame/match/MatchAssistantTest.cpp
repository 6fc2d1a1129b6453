/*
 * Plays small boards to check when a match is looked for, what it takes and how its cells are held
 * until it is over. A piece is put up for a check with a delay, and several tests change the board
 * between that call and the moment it falls due. Rows are written from the top down, while y
 * counts from the bottom.
 */
#include "Pebblegrid_InGame/match/MatchAssistant.h"

#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

class MatchAssistantTest : public BoardFixture {
protected:
  /// Merges the match at a cell into any kind of piece.
  void MergeInto(Vec2i cell, const BlockKey& key) {
    // The cell must already be part of a match, since the result is used without a check. Its id
    // and parameter are overwritten before MatchSlot reads them, so the pattern's own special does
    // not matter.
    const MatchResultPtr match = Cell(cell).GetMatchResult(true);
    match->blockID = key.id;
    match->blockParam = key.parameter;
    Game().matchAssistant->MatchSlot(match, &Cell(cell), true);
  }
};

TEST_F(MatchAssistantTest, LandingPiecesCascadeWithoutSpendingAMove) {
  Start({.rows = {"G . .",  //
                  "R G G",  //
                  "B Y B"},
         .goals = "N:G:5"});
  // With the red gone, the green above drops one cell and completes G G G, which takes the goal
  // from 5 to 2.
  Hit({0, 1});
  Settle();

  EXPECT_EQ(Text(), (Rows{". . .", ". . .", "B Y B"}));
  EXPECT_EQ(Goal("NG"), 2);
  EXPECT_EQ(Game().move.Total, 0);
  ASSERT_EQ(Heard(EventType::Match).size(), 1u);
  EXPECT_FALSE(Heard(EventType::Match)[0].isSuccess);
}

TEST_F(MatchAssistantTest, AColumnThatLandsTogetherMatchesOnceAndWhole) {
  Start({.rows = {"R", "R", "B", "R", "R"}});
  Hit({0, 2});
  Settle();
  ASSERT_EQ(Heard(EventType::Match).size(), 1u);
  // A match made as soon as three reds touch would take three cells and leave one piece over.
  EXPECT_EQ(Heard(EventType::Match)[0].match->targetSlots.size(), 4u);
}

TEST_F(MatchAssistantTest, ARunThatWasLeftToThePieceAboveStillMatchesWhenThatPieceGoes) {
  Start({.rows = {"R", "R", "R", "R"}});
  // The lower three are checked after 0.05 seconds but the top one only after 0.3, so at 0.2
  // seconds the lower ones have had their turn and left the run to it.
  for (int y = 0; y < 4; ++y) Game().matchAssistant->MatchBlock(Cell({0, y}).Blocks.Top(), y < 3 ? 0.05f : 0.3f, true);
  StepSeconds(0.2f);
  ASSERT_TRUE(Heard(EventType::Match).empty());
  // The top piece goes before its own check is due, so the three reds below must still be found
  // without it.
  Cell({0, 3}).Blocks.Top()->Delete(false);
  Settle();
  EXPECT_EQ(Text(), Rows(4, "."));
}

TEST_F(MatchAssistantTest, AMergeHoldsItsCellsUntilTheNewPieceIsThere) {
  Start({.rows = {"B G B G",  //
                  "R R R R"},
         .goals = "N:R:9"});
  MergeInto({1, 0}, BlockKey("N:Y"));
  StepSeconds(0.15f);
  // The reds are gone but nothing above has fallen, because their cells are still held for the
  // merge.
  EXPECT_EQ(Text(), (Rows{"B G B G", ". . . ."}));

  Settle();
  EXPECT_EQ(Text(), (Rows{". G . .", "B Y B G"}));
  EXPECT_EQ(Goal("NR"), 5);
  EXPECT_TRUE(Heard(EventType::Spawn).at(0).isSuccess);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(MatchAssistantTest, AMergeThatFindsItsCellTakenStillReleasesTheRest) {
  Start({.rows = {"B G B G",  //
                  "R R R R"}});
  MergeInto({1, 0}, BlockKey("N:Y"));
  StepSeconds(0.1f);
  // The purple piece takes the cell before the merged one appears. It has to stay, and the other
  // three cells must still let their columns fall.
  Board().CreateBlock({1, 0}, BlockKey("N:P"));
  Settle();

  EXPECT_EQ(Text(), (Rows{". G . .", "B P B G"}));
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(MatchAssistantTest, APieceThatIsHitBeforeItsCheckIsDueCountsOnlyOnce) {
  Start({.rows = {"R R R"}, .goals = "N:R:9"});
  Game().matchAssistant->MatchBlock(Cell({0, 0}).Blocks.Top(), 0.05f, false);
  // The delay keeps the crushed piece on the board beyond 0.05 seconds, so the check finds it
  // still there.
  Cell({0, 0}).info->OnCrush({.despawnDelay = 0.3f});
  Settle();
  EXPECT_EQ(9 - Goal("NR"), std::ssize(Heard(EventType::DeSpawn)));
}

TEST_F(MatchAssistantTest, ADelayedCheckDoesNotPassToTheNextPieceInTheSameObject) {
  Start({.rows = {"R R B"}});
  BlockObject* const object = Cell({2, 0}).Blocks.Top();
  Game().matchAssistant->MatchBlock(object, 0.5f, false);
  // Pieces are made and deleted until the pool returns this very object, now as a red one, while
  // the old check is still pending. Had that check carried over, it would have cleared the row.
  object->Delete(false);
  // The pool hands its objects out in turn.
  while (Board().CreateBlock({2, 0}, BlockKey("N:R")) != object) Cell({2, 0}).Blocks.Top()->Delete(false);

  Settle();
  EXPECT_EQ(Text(), (Rows{"R R R"}));
}

}  // namespace
}  // namespace Pebblegrid
