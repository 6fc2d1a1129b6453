/*
 * Checks that boards with blocked pieces still come to rest or shuffle.
 */
#include "support/board/BoardFixture.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

using StuckBoard = BoardFixture;

TEST_F(StuckBoard, PiecesSlideRoundACrateUnderAVentAndTheBoardComesToRest) {
  Start({.rows = {"R O1:1|V3", "G B"}});
  // The crate cannot fall into the gap, so the red piece slides in diagonally.
  Hit({1, 0});
  Settle(5);
  EXPECT_EQ(TextAt({1, 0}), "R");
  EXPECT_TRUE(Board().IsBoardStable());
}

TEST_F(StuckBoard, AMatchThatNeedsARopedPieceToMoveDoesNotPutOffTheShuffle) {
  // Either end of the only match may be the roped one.
  for (const char* row : {"R R G R|O17:1", "R R G|O17:1 R"}) {
    Start({.rows = {row, "B Y P B", "Y P B Y"}, .shuffles = true});
    EXPECT_TRUE(StepUntil([&] { return !Heard(EventType::Shuffle).empty(); }, 6)) << row;
  }
}

}  // namespace
}  // namespace Pebblegrid
