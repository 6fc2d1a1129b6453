/*
 * Lets a gap offer room only to the cell straight above it, and finds where a fall through it
 * ends.
 */
#include "Pebblegrid_InGame/board/Slot_Transparent.h"

#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {

std::span<const Direction> Slot_Transparent::GetDropTargetPos() const {
  // Static because the returned span points into it after the call.
  static constexpr Direction kStraightAbove[] = {Direction::Up};
  return kStraightAbove;
}

SlotObject* Slot_Transparent::NotTransparentSlot() {
  if (!notTransparentSlot) {
    SlotObject* cell = obj;
    while (cell && cell->info->IsTransparent()) cell = cell->connectedSlots[Direction::Down];
    // A null result is looked up again at the next call.
    notTransparentSlot = cell;
  }
  return notTransparentSlot;
}

}  // namespace Pebblegrid
