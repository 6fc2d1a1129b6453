/*
 * Runs scripted tutorials on one fixed board and checks what is shown and which gestures get
 * through. A script holds steps parted by "/", each with its cells, the cell of the hand and a
 * gesture, parted by "-"; the cells may be left empty. A test starts the board with a script,
 * swaps or taps as a player would, and then reads the overlay, the hand and the move count.
 */
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"

#include "Platform/animation/Animator.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

/// Three separate moves, one in each row: the last piece goes left.
const Rows kThreeMoves{"R R B R", "# # # #", "G G Y G", "# # # #", "P P B P"};

class TutorialAssistantTest : public BoardFixture {
protected:
  TutorialAssistant& Tutorial() const { return *Game().tutorialAssistant; }
  bool IsOverlayShown() const { return Tutorial().TutorialObject()->IsActiveSelf(); }
  bool IsLifted(Vec2i cell) const {
    return Cell(cell).Blocks.Top()->resourceObject->GetNode().layer == Tutorial().tutorialLayer;
  }
  void MoveInRow(int y) {
    Swap({3, y}, {2, y});
    Settle();
  }
};

TEST_F(TutorialAssistantTest, AStepWhoseMoveCannotBeMadeIsLeftOut) {
  // Swapping the first two reds, tapping a coloured piece, and swapping off the board make nothing.
  Start({.rows = kThreeMoves, .tutorials = "0,4:1,4-0,4-R/0,2-0,2-N/0,0-0,0-L/2,4:3,4-2,4-R"});
  ASSERT_TRUE(StepUntil([&] { return IsOverlayShown(); }));
  EXPECT_TRUE(Tutorial().handAnim->IsInState("Right"));
  EXPECT_EQ(Vec2(Tutorial().hand->Position()), Vec2(Cell({2, 4}).GetNode().Position()));
  // The hand shows the blue piece going right; the same swap made from the other end is accepted,
  // and no left-out step comes up after it.
  MoveInRow(4);
  EXPECT_FALSE(Tutorial().IsActive());
}

TEST_F(TutorialAssistantTest, AStepShowsItsMoveAndAllowsNoOther) {
  Start({.rows = kThreeMoves, .tutorials = "0,4:1,4:2,4-2,4-R"});
  EXPECT_TRUE(IsOverlayShown());
  EXPECT_TRUE(IsLifted({2, 4}));
  EXPECT_FALSE(IsLifted({3, 4}));
  EXPECT_TRUE(Tutorial().handAnim->IsInState("Right"));
  EXPECT_EQ(Vec2(Tutorial().hand->Position()), Vec2(Cell({2, 4}).GetNode().Position()));

  MoveInRow(0);
  // Both cells belong to the step, but its move is the swap of (2, 4) with (3, 4).
  Swap({2, 4}, {1, 4});
  Settle();
  EXPECT_TRUE(Heard(EventType::Swap).empty());

  MoveInRow(4);
  EXPECT_FALSE(IsOverlayShown());
  EXPECT_FALSE(Tutorial().hand->IsActiveInHierarchy());
  EXPECT_FALSE(IsLifted({3, 4})) << "the piece that the swap carried out of the step's cells";
  MoveInRow(0);
  EXPECT_EQ(Game().move.Total, 2);
}

TEST_F(TutorialAssistantTest, BetweenTwoStepsEveryGestureIsRefused) {
  Start({.rows = kThreeMoves, .tutorials = "-3,4-L/-3,2-L"});
  Swap({3, 4}, {2, 4});
  ASSERT_TRUE(StepUntil([&] { return !Tutorial().CurrentTutorial(); }));
  // This is the very move of the next step, refused because no step is current yet.
  Swap({3, 2}, {2, 2});
  Tap({0, 0});
  EXPECT_FALSE(IsOverlayShown());

  Settle();
  EXPECT_EQ(Game().move.Total, 1);
  EXPECT_TRUE(IsOverlayShown());
  MoveInRow(2);
  EXPECT_FALSE(Tutorial().IsActive());
}

TEST_F(TutorialAssistantTest, AStepWithoutAMoveEndsOnAPressAnywhere) {
  Start({.rows = kThreeMoves, .tutorials = "-0,0-X/-0,0-X"});
  for (int step = 0; step < 2; ++step) {
    StepSeconds(1);
    EXPECT_TRUE(IsOverlayShown());
    EXPECT_FALSE(Tutorial().hand->IsActiveInHierarchy());
    // (1, 1) is a hole, so the press needs no piece under it, and one press ends one step.
    Tap({1, 1});
  }
  EXPECT_FALSE(Tutorial().IsActive());
}

TEST_F(TutorialAssistantTest, ANewPlayTakesDownAStepThatWasLeftShowing) {
  Start({.rows = kThreeMoves, .tutorials = "2,4-2,4-R"});
  Start({.rows = kThreeMoves});
  EXPECT_FALSE(IsOverlayShown());
  // The limits of the old step have to go with its overlay, or this swap would be refused.
  MoveInRow(0);
  EXPECT_EQ(Game().move.Total, 1);
}

}  // namespace
}  // namespace Pebblegrid
