/*
 * Compares the pattern search with drawings of groups. Each drawing serves twice: with all its
 * marks turned into red pieces it is the board, and as written it is the expected result. The test
 * asks one cell for its match, draws the pieces taken, left over and merged onto the red board,
 * and compares the two. Two further tests cover locked cells and trial swaps.
 */
#include "Pebblegrid_InGame/match/MatchResult.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

using MatchPatternTest = BoardFixture;

/// A group is drawn as the match should leave it: `x` is taken, `*` is taken and gets the special, `o` is left over.
struct Case {
  const char* name;
  // The first string is the top row, so the last one holds y = 0.
  Rows group;
  // The cell that is asked matters: a row of three is found from a tail below its end, but a
  // column of three is not found from a tail beside its foot.
  Vec2i start;
  /// The special's key, "crush", or "none".
  std::string outcome;
};

// clang-format off
const Case kCases[] = {
    {"a pair", {"o o"}, {0, 0}, "none"},
    {"a corner of three", {"o .",
                           "o o"}, {0, 0}, "none"},
    {"a row with a tail", {"x x x",
                           ". . o"}, {0, 1}, "crush"},
    {"a row, asked from its tail", {"x x x",
                                    ". . o"}, {2, 0}, "crush"},
    {"a column, asked from its tail", {"o .",
                                       "o .",
                                       "o o"}, {1, 0}, "none"},
    {"a row of four", {"x * x x"}, {1, 0}, "S1:V"},
    // The fewest cells that each pattern takes.
    {"a row of five", {"x x * x x"}, {2, 0}, "S4:"},
    {"a plus", {". x .",
                "x * x",
                ". x ."}, {1, 1}, "S3:"},
    {"a square", {"x *",
                  "x x"}, {1, 1}, "S2:"},
    {"a column of four", {"x", "*", "x", "x"}, {0, 2}, "S1:H"},
    {"four along a square", {"o o . .",
                             "x x * x"}, {2, 0}, "S1:V"},
    {"an L", {"x . .",
              "x . .",
              "* x x"}, {2, 0}, "S3:"},
    {"a T with a bar of four", {"x * x x",
                                ". x . .",
                                ". x . ."}, {1, 0}, "S3:"},
    {"five, asked where three cross it", {". . x . .",
                                          ". . x . .",
                                          "x x * x x"}, {2, 0}, "S4:"},
    {"five, asked from its end", {". . o . .",
                                  ". . o . .",
                                  "* x x x x"}, {0, 0}, "S4:"},
    {"two columns of three", {"x x",
                              "x *",
                              "x x"}, {1, 1}, "S2:"},
    {"a square, asked from beside it", {"x x x",
                                        "* x ."}, {2, 1}, "S2:"},
    // The top row is remembered as the single cell asked first, so its run of three is never seen.
    {"two runs in one row", {"o . o o o",
                             "x x x . ."}, {0, 1}, "crush"},
};
// clang-format on

Rows AsRedPieces(Rows rows) {
  // Blanks and dots are kept because they separate the columns and mark empty cells.
  for (std::string& row : rows)
    for (char& mark : row)
      if (mark != ' ' && mark != '.') mark = 'R';
  return rows;
}

TEST_F(MatchPatternTest, EachGroupGivesItsBestPattern) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    Start({.rows = AsRedPieces(test.group)});
    const MatchResultPtr match = Cell(test.start).GetMatchResult(true);
    // Without a match there is nothing to draw, and the code below would follow a null pointer.
    if (!match) {
      EXPECT_EQ(test.outcome, "none");
      continue;
    }

    // A piece that the match mentions nowhere stays an R and so makes the comparison fail.
    Rows drawn = AsRedPieces(test.group);
    const auto mark = [&](const SlotObject* cell, char sign) {
      // Rows run downwards while y runs upwards, and each cell takes two characters. On three
      // rows, cell (1, 0) is character 2 of row 3 - 1 - 0 = 2.
      drawn[drawn.size() - 1 - cell->index.y][2 * cell->index.x] = sign;
    };
    for (const BlockObject* piece : match->targetBlocks) mark(piece->slot, 'x');
    for (const BlockObject* piece : match->nonMatched) mark(piece->slot, 'o');
    const bool merges = match->type == MatchType::Merge;
    // The star comes last because the pivot is among the taken pieces and already has an x.
    // Without a pivot the special belongs in the cell that was asked.
    if (merges) mark(match->pivotSlot ? match->pivotSlot.Get() : &Cell(test.start), '*');

    EXPECT_EQ(merges ? match->blockID + ":" + match->blockParam : "crush", test.outcome);
    EXPECT_EQ(drawn, test.group);
    // The drawing cannot show a piece that is listed twice, as its mark would only be written
    // again.
    EXPECT_EQ(std::ssize(match->targetBlocks), std::ssize(match->targetSlots));
  }
}

TEST_F(MatchPatternTest, ALockedCellSplitsAGroupUnlessStabilityIsIgnored) {
  Start({.rows = {"R R R"}});
  Cell({1, 0}).SetState(SlotObject::SlotState::Transform);
  // The locked middle cell leaves single reds on both sides, so there is no run of three. Passing
  // false lets the search go through it.
  EXPECT_FALSE(Cell({0, 0}).GetMatchResult(true));
  EXPECT_TRUE(Cell({0, 0}).GetMatchResult(false));
}

TEST_F(MatchPatternTest, ATrialSwapDoesNotCountTheCellThatThePieceLeaves) {
  Start({.rows = {"R R B R"}});
  // The red that moves from (1, 0) leaves a gap there, so only (2, 0) and (3, 0) are in line.
  // Counting its old cell as well would make a run of four.
  EXPECT_FALSE(Cell({2, 0}).GetFakeMatchResult(PieceAt({1, 0}), true));
  // The red from (3, 0) joins the two on the left and makes three.
  EXPECT_TRUE(Cell({2, 0}).GetFakeMatchResult(PieceAt({3, 0}), true));
}

}  // namespace
}  // namespace Pebblegrid
