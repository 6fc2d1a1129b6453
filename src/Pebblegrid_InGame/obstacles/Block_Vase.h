#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A vase that falls and swaps, and cracks before it breaks.
class Block_Vase : public HitPointObstacle {
public:
  Block_Vase();

  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
