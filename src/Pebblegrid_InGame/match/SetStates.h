#pragma once

#include <vector>

#include "Pebblegrid_InGame/board/BlockObject.h"

namespace Pebblegrid {

/// Sets the state of those of the pieces that are still on the board.
inline void SetStates(const std::vector<Lease<BlockObject>>& pieces, BlockState state, bool isEventInvoke) {
  for (BlockObject* piece : pieces)
    if (piece) piece->SetState(state, isEventInvoke);
}

}  // namespace Pebblegrid
