#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A tank that falls and swaps, and pours its fuel into a fuel bomb when it breaks.
class Block_FuelTank : public HitPointObstacle {
public:
  Block_FuelTank() : HitPointObstacle({.id = "O33", .mobility = Mobility::FallsAndSwaps}) {}

  bool IsValidParameter(const std::string& parameter) const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
