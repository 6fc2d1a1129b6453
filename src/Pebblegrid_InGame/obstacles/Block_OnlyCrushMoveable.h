#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A small statue that falls and swaps. Only a special or a booster breaks it.
class Block_OnlyCrushMoveable : public Obstacle {
public:
  Block_OnlyCrushMoveable();

  bool IsLevelHideFromMapTool() const override { return true; }
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
