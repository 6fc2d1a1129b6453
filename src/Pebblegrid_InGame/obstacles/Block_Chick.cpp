#include "Pebblegrid_InGame/obstacles/Block_Chick.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Chick);

Block_Chick::Block_Chick() : HitPointObstacle({.id = "O12", .mobility = Mobility::FallsAndSwaps}) {}

void Block_Chick::Initialize(BlockObject* object, const std::string& parameter) {
  Obstacle::Initialize(object, parameter);
}

void Block_Chick::OnNearCrush(CrushInfo info) {
  Start(OnCrush({.block = shared_from_this(),
                 .spreadBlock = info.spreadBlock,
                 .effectDelay = info.effectDelay,
                 .despawnDelay = info.despawnDelay}));
}

Routine Block_Chick::Crush(CrushInfo info) {
  // The request keeps its power, which goes on to the floor.
  level = std::max(0, level - info.power);
  BreakOrShowStage(info);
  co_return;
}

void Block_Chick::OnHide(const CrushInfo& info) {
  ShowEffect("Crush");
  Obstacle::OnHide(info);
}

}  // namespace Pebblegrid
