#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A biscuit that falls and swaps, and crumbles at the first hit or neighbouring match.
class Block_NearCrushMoveable : public Obstacle {
public:
  Block_NearCrushMoveable();

  bool IsLevelHideFromMapTool() const override { return true; }
  bool IsMapToolAutoTrackingCountMultiply() const override { return false; }
  void OnNearCrush(CrushInfo info) override { HitAfresh(info); }
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
