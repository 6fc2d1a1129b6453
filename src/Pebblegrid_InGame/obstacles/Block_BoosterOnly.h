#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A cat statue that matches beside it leave alone: it takes a special or a booster.
class Block_BoosterOnly : public HitPointObstacle {
public:
  Block_BoosterOnly();

  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
