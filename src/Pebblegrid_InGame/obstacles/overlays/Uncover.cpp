/*
 * Passes the piece in a cell's block layer to the match assistant with a delay; a null cell or
 * empty layer does nothing.
 */
#include "Pebblegrid_InGame/obstacles/overlays/Uncover.h"

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"

namespace Pebblegrid {

void MatchUncovered(const SlotObject* cell, float delay) {
  if (BlockObject* piece = cell ? cell->Blocks[Layer::Block] : nullptr)
    InGameManager::Instance().matchAssistant->MatchBlock(piece, delay, false);
}

}  // namespace Pebblegrid
