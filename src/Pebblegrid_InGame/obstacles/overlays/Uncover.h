#pragma once

#include "Pebblegrid_InGame/board/SlotObject.h"

namespace Pebblegrid {

/// How long a piece lies free, once the slime or vent over it has broken, before it looks for a match.
inline constexpr float kUncoveredMatchSeconds = 0.8f;

/// The overlay of this cell is going, so its piece may complete a match that it was kept out of.
void MatchUncovered(const SlotObject* cell, float delay = kUncoveredMatchSeconds);

}  // namespace Pebblegrid
