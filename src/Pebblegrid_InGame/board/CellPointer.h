#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {

/// A cell, held as a plain pointer where a handle would do: the falls, the crushes and a piece's leaving read a piece's
/// cell for thousands of pieces a frame, and a handle reaches into the cell's anchor, a line of its own, every time,
/// and writes to two anchors at every step of a fall. A board's cells go back to the pool with the board, and a cell
/// that goes with its scene takes the pieces under it along, so the pointer reads as the handle would. Checked builds
/// hold a handle beside it and stop on a cell that is gone. Going through an empty one throws, as through a handle.
template <class Cell>
class CellPointer {
public:
  CellPointer() = default;
  CellPointer(std::nullptr_t) {}
  CellPointer(Cell* cell)
      : cell(cell)
#ifndef NDEBUG
        ,
        handle(cell)
#endif
  {
  }

  Cell* Get() const {
#ifndef NDEBUG
    if (cell && !handle) {
      fmt::print(stderr, "a cell that is still named has been destroyed\n");
      std::abort();
    }
#endif
    return cell;
  }
  operator Cell*() const { return Get(); }
  operator Ref<Cell>() const { return Get(); }
  Cell* operator->() const {
    if (!cell) [[unlikely]]
      detail::ThrowEmptyHandle(typeid(Cell*));
    return Get();
  }
  Cell& operator*() const { return *operator->(); }

private:
  Cell* cell = nullptr;
#ifndef NDEBUG
  Ref<Cell> handle;
#endif
};

}  // namespace Pebblegrid
