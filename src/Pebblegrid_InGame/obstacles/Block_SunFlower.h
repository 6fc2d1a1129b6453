#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A sunflower that falls and swaps like a coloured piece, and is picked by one hit or neighbouring match.
class Block_SunFlower : public Obstacle {
public:
  Block_SunFlower();

  int GetMissionWeight() const override { return 1; }
  bool IsCountMissionByBoard() const override { return false; }
  bool IsMapToolAutoTrackable() const override { return false; }
  bool IsLevelHideFromMapTool() const override { return true; }
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
