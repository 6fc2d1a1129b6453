#pragma once

#include <array>
#include <bit>
#include <vector>

#include "Pebblegrid_InGame/board/Direction.h"

namespace Pebblegrid {

class SlotObject;

/// The eight neighbours of a cell.
class Connected {
public:
  Connected() = default;
  /// Looks them up on the board, which must have all its cells.
  explicit Connected(Vec2i pos);

  /// Null at an edge or a hole. The search asks it for every neighbour it tests, so it is inline; it is defined after
  /// the cell's class, in SlotObject.h, which every user of a cell's neighbours includes.
  inline SlotObject* operator[](Direction direction) const;
  /// The side neighbours that exist, in the order of `Directions::Cardinal`.
  std::vector<SlotObject*> Cardinals() const;

private:
  /// Each direction is one bit, so its place is the number of the bit.
  static constexpr size_t IndexOf(Direction direction) {
    return static_cast<size_t>(std::countr_zero(static_cast<unsigned>(direction)));
  }

  /// A board's cells are made and cleared together with it, so plain pointers do; a walk down a column asks for a
  /// neighbour at every step, and a handle would reach into each cell's anchor every time.
  std::array<SlotObject*, Directions::All.size()> slots{};
};

}  // namespace Pebblegrid
