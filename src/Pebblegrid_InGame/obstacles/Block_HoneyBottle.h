#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A bottle, two cells tall, that falls. When it breaks it pours slime on its own cells and the ten around them, and
/// adds each to the slime goal.
class Block_HoneyBottle : public HitPointObstacle {
public:
  Block_HoneyBottle();

  std::vector<Vec2i> InitialShape() const override { return {{0, 0}, {0, 1}}; }
  AdvanceInfo GenerateAdvanceBlockIdInfo() const override;
  Routine Crush(CrushInfo info) override;

private:
  void CreateCrushEffect() const;
};

}  // namespace Pebblegrid
