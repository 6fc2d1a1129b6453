#pragma once

#include <memory>

namespace Pebblegrid {

class Block;

/// A goal of the level being played.
struct Mission {
  /// A piece of the goal's kind that is not on the board; it answers every question about the goal.
  std::shared_ptr<Block> block;
  /// How many are still to be collected.
  int count = 0;
};
using MissionPtr = std::shared_ptr<Mission>;

/// How many pieces of a goal are on the board, and what clearing them costs.
struct MissionCostInfo {
  int blockCount = 0;
  int missionCost = 0;
};

}  // namespace Pebblegrid
