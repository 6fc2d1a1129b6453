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
    if (!cell.IsSpreadable()) return nullptr;
    if (!floor) floor = cell.AnySpreadBlock();
    return floor;
  }

private:
  BlockPtr floor;
};

}  // namespace Pebblegrid
