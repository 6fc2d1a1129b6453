#pragma once

#include "Pebblegrid_InGame/obstacles/DispenserObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A bag that gives popcorn for every hit. When the goal has enough, all the bags burst.
class Block_PopcornBag : public DispenserObstacle {
public:
  Block_PopcornBag() : DispenserObstacle({.id = "O19", .touchSound = "ob_popcorn_touch"}, "popcornBagEnd") {}

  void OnNearCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;

private:
  void OnEnd() override { DestoryWhenMissionClear(); }
  void DestoryWhenMissionClear();

  bool isRegisterDestroy = false;
};

}  // namespace Pebblegrid
