#pragma once

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

class BlockObject;

/// What the smart player knows of the board when it weighs its moves. Good for the frame in which it is made.
struct BoardState {
  BoardState();

  /// The goal piece of that cell, or null.
  BlockPtr operator[](Vec2i pos) const { return weightfulData.ValueOr(pos); }
  int GoalCellCount() const { return static_cast<int>(weightfulData.size()); }
  /// Counts the goal cells for whose distances from `pos`, along x and along y, `isReached` holds.
  int CountGoalCells(Vec2i pos, const std::function<bool(int dx, int dy)>& isReached) const;

  /// The lowest piece of each cell that counts for an open goal.
  OrderedMap<Vec2i, BlockPtr> weightfulData;
  /// The specials that are not under a cover.
  std::vector<BlockObject*> specialBlocks;
};

}  // namespace Pebblegrid
