#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A crate that any hit or neighbouring match wears down by one stage.
class Block_Box : public HitPointObstacle {
public:
  Block_Box();

  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
