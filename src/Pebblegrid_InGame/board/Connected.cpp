/*
 * Looks a cell's neighbours up on the board once, at construction, so that later queries read
 * stored pointers.
 */
#include "Pebblegrid_InGame/board/Connected.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {

Connected::Connected(Vec2i pos) {
  const BoardManager& board = BoardManager::Instance();
  // The place follows the direction's bit, not its turn in `All`: `DownLeft` (64) comes second but
  // goes to slot 6.
  for (const Direction direction : Directions::All) slots[IndexOf(direction)] = board.GetSlot(pos, direction);
}

std::vector<SlotObject*> Connected::Cardinals() const {
  std::vector<SlotObject*> cells;
  for (const Direction side : Directions::Cardinal)
    if (SlotObject* cell = (*this)[side]) cells.push_back(cell);
  return cells;
}

}  // namespace Pebblegrid
