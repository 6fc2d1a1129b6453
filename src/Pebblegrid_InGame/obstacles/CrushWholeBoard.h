#pragma once

#include "Pebblegrid_InGame/board/CrushInfo.h"

namespace Pebblegrid {

/// Hits the top piece of every cell as one action, whichever cell the request was bound to.
void CrushWholeBoard(CrushInfo info);

}  // namespace Pebblegrid
