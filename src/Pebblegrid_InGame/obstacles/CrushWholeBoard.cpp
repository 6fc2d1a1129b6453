/*
 * Clears the request's origin once, then sends that same request to each cell in the slot list.
 */
#include "Pebblegrid_InGame/obstacles/CrushWholeBoard.h"

#include "Pebblegrid_InGame/board/BoardManager.h"

namespace Pebblegrid {

void CrushWholeBoard(CrushInfo info) {
  info.origin.reset();
  for (const Ref<SlotObject>& cell : BoardManager::Instance().slotList) cell->info->OnCrush(info);
}

}  // namespace Pebblegrid
