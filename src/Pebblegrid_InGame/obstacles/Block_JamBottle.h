#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large jar that, when it breaks, leaves slime on its own cells and the twelve around them. No goal grows by that.
class Block_JamBottle : public HitPointObstacle {
public:
  Block_JamBottle();

  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
