#pragma once

#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {

/// The spreading floor that a sweep takes along its line: the one that it starts with, or else the first that it meets.
class CarriedFloor {
public:
  explicit CarriedFloor(BlockPtr start = nullptr) : floor(std::move(start)) {}

  /// Whether a blast from this cell takes a floor along. A combination has removed its pieces by then, and the bare
  /// floor that they leave does not make the cell spreadable.
  static bool CanLeave(const SlotObject& pivot) {
    return pivot.IsSpreadable() || (pivot.ExistSpread() && pivot.Blocks.TopLayer() == Layer::Floor);
  }

  /// Moves on to a cell, and gives the floor that its crush should lay there, or null.
  BlockPtr Enter(const SlotObject& cell) {
    // A sweep that carries nothing, over boards where nothing spreads, has nothing to pick up: a row or column of the
    // largest board would otherwise look through every cell's pieces for one.
    if (!floor && BlockStack::SpreadingPieces() == 0) {
#ifndef NDEBUG
      if (cell.IsSpreadable() && cell.AnySpreadBlock()) {
        fmt::print(stderr, "the cell at {}x{} holds a floor that spreads, but none is counted\n", cell.index.x,
                   cell.index.y);
        std::abort();
      }
#endif
      return nullptr;
    }
    if (!cell.IsSpreadable()) return nullptr;
    if (!floor) floor = cell.AnySpreadBlock();
    return floor;
  }

private:
  BlockPtr floor;
};

}  // namespace Pebblegrid
