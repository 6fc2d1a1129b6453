#include "Pebblegrid_InGame/board/Connected.h"

#include <bit>
#include "Pebblegrid_InGame/board/BoardManager.h"

namespace Pebblegrid {
namespace {

size_t IndexOf(Direction direction) { return static_cast<size_t>(std::countr_zero(static_cast<unsigned>(direction))); }

}  // namespace

Connected::Connected(Vec2i pos) {
  const BoardManager& board = BoardManager::Instance();
  for (const Direction direction : Directions::All) slots[IndexOf(direction)] = board.GetSlot(pos, direction);
}

SlotObject* Connected::operator[](Direction direction) const {
  const size_t index = IndexOf(direction);
  return index < slots.size() ? slots[index].Get() : nullptr;
}

std::vector<SlotObject*> Connected::Cardinals() const {
  std::vector<SlotObject*> cells;
  for (const Direction side : Directions::Cardinal)
    if (SlotObject* cell = (*this)[side]) cells.push_back(cell);
  return cells;
}

}  // namespace Pebblegrid
