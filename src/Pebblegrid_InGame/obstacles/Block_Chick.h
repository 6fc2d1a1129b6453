#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A chick that falls and swaps like a coloured piece, and flees at the first hit without using it up.
class Block_Chick : public HitPointObstacle {
public:
  Block_Chick();

  std::string Parameter() const override { return {}; }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnNearCrush(CrushInfo info) override { HitAfresh(info); }
  Routine Crush(CrushInfo info) override;
  void OnHide(const CrushInfo& info) override;
};

}  // namespace Pebblegrid
