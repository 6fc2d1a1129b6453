/*
 * Drives swaps through touches and checks what they cost, what they match and when they are
 * refused. A touch or drag picks two cells, the pieces travel, and only then is the swap judged: a
 * match spends a move, a miss sends both pieces back. Further tests cover pieces that go off by
 * themselves and swaps forced by code, which raise no Swap event.
 */
#include "Pebblegrid_InGame/match/InputAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Event.h"
#include "support/board/BoardFixture.h"

namespace Pebblegrid {
namespace {

// Swapping (1, 1) with (1, 0) lines up three reds at the bottom, while swapping (0, 0) with (0, 1)
// matches nothing.
const Rows kOneMove{"B R B",  //
                    "R G R"};

/// A piece that goes off when it is tapped or moved, as specials do.
class Firecracker : public Block {
  std::string BlockID() const override { return "Firecracker"; }
  Pebblegrid::Layer Layer() const override { return Layer::Block; }
  BlockPtr Clone() const override { return std::make_shared<Firecracker>(); }
  // This answer makes a tap or a swap set the piece off without any match.
  bool IsCrushOnUserInput() const override { return true; }
};

class SwapTest : public BoardFixture {
protected:
  void MakeFirecracker(Vec2i cell) {
    BlockObject* object = Cell(cell).Blocks.Top();
    // The object leaves the board's dictionary with its old info and enters it again with the new
    // one, so both calls see the info that fits. Replacing the info in between the other way round
    // would break that pair.
    Board().RemoveBlocksDictionary(object);
    object->info = std::make_shared<Firecracker>();
    object->info->Initialize(object, {});
    Board().AddBlocksDictionary(object);
  }
};

TEST_F(SwapTest, AMatchingSwapSpendsAMoveOnceThePiecesHaveArrived) {
  Start({.rows = kOneMove, .moves = 5});
  Swap({1, 1}, {1, 0});
  // After 0.1 seconds the pieces are still on their way, so the move is not yet spent; 0.07
  // seconds later it is.
  StepSeconds(0.1f);
  EXPECT_EQ(MovesLeft(), 5);
  StepSeconds(0.07f);
  EXPECT_EQ(MovesLeft(), 4);

  Settle();
  EXPECT_EQ(Text(), (Rows{". . .", "B G B"}));
  EXPECT_TRUE(Heard(EventType::Match).at(0).isSuccess);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(SwapTest, BothSidesOfASwapMatch) {
  Start({.rows = {"B R B",  //
                  "R B R"}});
  // One swap completes a blue row above and a red row below, yet it counts as a single move.
  Swap({1, 0}, {1, 1});
  Settle();
  EXPECT_EQ(Text(), (Rows{". . .", ". . ."}));
  EXPECT_EQ(Game().move.Total, 1);
}

TEST_F(SwapTest, AMatchThatFormsBesideAHeldCellIsPlayedOnceTheSwapEnds) {
  Start({.rows = {"G R .",  //
                  "R G R"}});
  Swap({1, 1}, {1, 0});
  StepFrames(2);
  // The test needs the swap to be under way here. The new green completes the upper row only
  // together with the green that is just arriving at the held cell.
  ASSERT_TRUE(Cell({1, 1}).IsLocked());
  Board().CreateBlock({2, 1}, BlockKey("N:G"));
  StepSeconds(0.2f);
  EXPECT_EQ(Heard(EventType::Match).size(), 2u);
  Settle();
  EXPECT_EQ(Text(), (Rows{". . .", ". . ."}));
}

TEST_F(SwapTest, AMissGoesBackForFree) {
  Start({.rows = kOneMove});
  Swap({0, 0}, {0, 1});
  // Seeing the pieces exchanged first proves that the swap began, since a swap that never started
  // would also end with the old rows.
  EXPECT_NE(Text(), kOneMove);
  Settle();

  EXPECT_EQ(Text(), kOneMove);
  EXPECT_EQ(Game().move.Total, 0);
  EXPECT_FALSE(Heard(EventType::Swap).at(0).isSuccess);
  EXPECT_TRUE(IsSettledAndClean());
}

TEST_F(SwapTest, APieceCanBeMovedIntoAnEmptyCell) {
  Start({.rows = {"R R . R"}});
  Swap({3, 0}, {2, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{". . . ."}));
}

TEST_F(SwapTest, ADragSwapsOnlyPastItsThreshold) {
  // Sideways 0.75 is too short and 0.85 is enough. Upwards 0.9 is too short though downwards it is
  // enough, and a drag that is long both ways picks no partner.
  const std::pair<Vec2, std::optional<Vec2i>> drags[] = {
      {{0.85f, 0.4f}, {{2, 1}}}, {{-0.85f, 0}, {{0, 1}}}, {{0.75f, 0}, {}},   {{0, 0.9f}, {}},
      {{0, 1.05f}, {{1, 2}}},    {{0, -0.9f}, {{1, 0}}},  {{1.2f, 1.2f}, {}},
  };
  for (const auto& [drag, partner] : drags) {
    SCOPED_TRACE(fmt::format("{}, {}", drag.x, drag.y));
    Start({.rows = {"R G B", "Y P R", "G B Y"}});
    Drag({1, 1}, drag);
    Settle();
    const std::vector<EventInfo>& swaps = Heard(EventType::Swap);
    // A miss raises a Swap event too, so the partner can be read whether or not the pieces match.
    EXPECT_EQ(swaps.empty() ? std::nullopt : std::optional(swaps[0].swapInfo->slotB->index), partner);
  }
}

TEST_F(SwapTest, NothingSwapsWhileTheBoardIsNotThePlayers) {
  const std::pair<const char*, Action> obstacles[] = {
      {"opening", [this] { Game().swapAssistant->isBoardInitialized = false; }},
      {"locked input", [this] { Board().isInputLock = true; }},
      {"pause", [this] { Game().SetState(GameState::Pause); }},
      {"locked cell", [this] { Cell({1, 0}).SetState(SlotObject::SlotState::Transform); }},
  };
  for (const auto& [name, impose] : obstacles) {
    SCOPED_TRACE(name);
    Start({.rows = kOneMove});
    // The obstacle must come after Start, which sets up the board anew.
    impose();
    Swap({1, 1}, {1, 0});
    StepSeconds(1);
    EXPECT_EQ(Text(), kOneMove);
    EXPECT_TRUE(Heard(EventType::Swap).empty());
    // The touch did arrive, so it was the swap that was refused.
    EXPECT_EQ(Game().inputAssistant->lastTouchSlot, &Cell({1, 1}));
  }
}

TEST_F(SwapTest, APieceThatFiresDoesSoOnATapOrWhenItIsMoved) {
  Start({.rows = {"R G B Y"}});
  MakeFirecracker({0, 0});
  MakeFirecracker({3, 0});
  // A drag of 0.7 is too short for a swap.
  Drag({0, 0}, {0.7f, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{"Firecracker G B Firecracker"})) << "a touch that ends on another cell is no tap";

  Tap({0, 0});
  Settle();
  Swap({2, 0}, {3, 0});
  Settle();
  EXPECT_EQ(Text(), (Rows{". G . B"}));
  // The tap and the swap cost one move each, the short drag none.
  EXPECT_EQ(Game().move.Total, 2);
}

TEST_F(SwapTest, AForcedSwapStandsAndMatchesWithoutCostingAMove) {
  Start({.rows = kOneMove});
  // This reference is used again after the second Start, so the assistant must outlive a restart.
  SwapAssistant& swapper = *Game().swapAssistant;
  swapper.StartRoutine(swapper.SwapByForce(Cell({0, 1}), Cell({1, 1}), 0.25f));
  Settle();
  EXPECT_EQ(Text(), (Rows{"R B B", "R G R"}));

  Start({.rows = kOneMove});
  swapper.StartRoutine(swapper.SwapByForce(Cell({1, 1}), Cell({1, 0}), 0.25f));
  Settle();
  EXPECT_EQ(Text(), (Rows{". . .", "B G B"}));
  EXPECT_TRUE(Heard(EventType::Swap).empty());
  EXPECT_TRUE(IsSettledAndClean());
}

}  // namespace
}  // namespace Pebblegrid
