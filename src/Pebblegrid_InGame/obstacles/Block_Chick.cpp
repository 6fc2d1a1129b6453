#include "Pebblegrid_InGame/obstacles/Block_Chick.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Chick);

Block_Chick::Block_Chick() : HitPointObstacle({.id = "O12", .mobility = Mobility::FallsAndSwaps}) {}

void Block_Chick::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
}

Routine Block_Chick::Crush(CrushInfo info) {
  // The request keeps its power and its effect delay, with which it goes on to the floor.
  level = std::max(0, level - info.power);
  info.despawnDelay = 0;
  if (level <= 0)
    Start(Block::Crush(std::move(info)));
  else
    BreakOrShowStage(info);
  co_return;
}

void Block_Chick::OnHide(const CrushInfo& info) {
  ShowEffect("Crush");
  Obstacle::OnHide(info);
}

}  // namespace Pebblegrid
