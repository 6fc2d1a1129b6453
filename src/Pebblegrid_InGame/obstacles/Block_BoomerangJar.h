#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large falling jar that lets six homing missiles out when it breaks.
class Block_BoomerangJar : public HitPointObstacle {
public:
  Block_BoomerangJar();

  Routine Crush(CrushInfo info) override;

private:
  void LaunchMissiles() const;
};

}  // namespace Pebblegrid
