/*
 * Takes hit points off a two-by-two jar and, once none are left, pours slime over the four-by-four
 * square around it.
 */
#include "Pebblegrid_InGame/obstacles/Block_JamBottle.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"
#include "Pebblegrid_InGame/obstacles/PourSlime.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_JamBottle);

Block_JamBottle::Block_JamBottle() : HitPointObstacle({.id = "O32", .footprint = Footprint::TwoByTwo}) {}

Routine Block_JamBottle::Crush(CrushInfo info) {
  // Read before the break, after which the bottle may have no cell.
  const Vec2i anchor = Cell()->index;
  ReduceHp(info);
  if (level <= 0) ShowEffect("Crush");
  BreakOrShowStage(info);
  if (level > 0) co_return;
  for (int dx = 2; dx >= -1; --dx)
    for (int dy = 2; dy >= -1; --dy) PourSlime(anchor + Vec2i(dx, dy));
}

}  // namespace Pebblegrid
