#include "Pebblegrid_InGame/obstacles/Block_Rope.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_Rope);

Block_Rope::Block_Rope() : HitPointObstacle({.id = "O17", .layer = Layer::Equip, .isHitByNeighbours = false}) {}

Routine Block_Rope::Crush(CrushInfo info) {
  ReduceHp(info);
  ShowEffect("Crush");
  info.nearCrush = false;
  BreakOrShowStage(info);
  // The match that hit it may have taken it for a piece that is going.
  if (level > 0 && obj) obj->SetState(BlockState::Normal);
  co_return;
}

}  // namespace Pebblegrid
