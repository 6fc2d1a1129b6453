#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "support/board/TestLevel.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {

/// A board to play on without a display.
///
///     TEST_F(BoardFixture, ThreeInALineCrush) {
///       Start({.rows = {"B R B",
///                       "R G R"}, .goals = "N:R:3"});
///       Swap({1, 1}, {1, 0});
///       Settle();
///       EXPECT_EQ(Text(), (Rows{". . .", "B G B"}));
///     }
///
/// Positions are (x, y) from the lower left cell, so the last row of the text is y = 0.
class BoardFixture : public testing::Test {
protected:
  ~BoardFixture() override;

  /// Starts a play, building the scene the first time. No frame has run when it returns.
  void Start(const TestLevel& level);
  /// The same with hints and shuffles on.
  void Start(const GameJsonData& record, int seed, GameMode mode = GameMode::MoveLimit);

  /// Drags the pointer from one cell onto its neighbour and lets go. The swap has begun by then, but not ended.
  void Swap(Vec2i from, Vec2i to);
  void Tap(Vec2i cell);
  /// Presses on a cell, moves by so many cells in a straight line, and lets go.
  void Drag(Vec2i from, Vec2 cells);
  /// Hits a cell as a special would, with no move spent.
  void Hit(Vec2i cell, int power = 1);

  /// Steps until nothing has moved, flown or fired for a few frames, and a level that is won or lost has stopped.
  /// Fails the test if that takes longer than the limit.
  void Settle(float limitSeconds = 60);
  /// Makes up to so many moves as a `RandomPlayer`, letting the board settle after each and checking that it is clean.
  /// Returns how many it made before the level ended.
  int PlayRandomly(int moves, int playerSeed = 1);

  /// The board as `TestLevel::rows` would describe it, with one space between cells.
  Rows Text() const;
  /// One cell of that.
  std::string TextAt(Vec2i cell) const;
  /// Whether the board is at rest with nothing left over: no locked cell or input, no piece that is off its place,
  /// hidden, unlisted or listed but gone, and no match standing ready.
  testing::AssertionResult IsSettledAndClean() const;

  InGameManager& Game() const;
  BoardManager& Board() const;
  /// Throws for a hole.
  SlotObject& Cell(Vec2i cell) const;
  /// Null when that layer is empty.
  BlockPtr PieceAt(Vec2i cell, Layer layer = Layer::Block) const;
  /// What is left of the goal with this collect key, such as "NR".
  int Goal(std::string_view collectKey) const { return Game().GetRemainMissionCount(collectKey); }
  int MovesLeft() const { return Game().move.Count(); }
  /// The events of a type since the board was built.
  const std::vector<EventInfo>& Heard(EventType type) { return heard[type]; }

  /// Set a maker before the first `Start` to play with a subclass of one of the parts.
  BoardScene scene;

private:
  Ref<InGameManager> game;
  std::map<EventType, std::vector<EventInfo>> heard;
};

}  // namespace Pebblegrid
