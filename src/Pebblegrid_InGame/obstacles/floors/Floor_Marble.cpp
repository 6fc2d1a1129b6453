/*
 * Lets only hits marked as special through to the crush, which wears the slab down.
 */
#include "Pebblegrid_InGame/obstacles/floors/Floor_Marble.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Floor_Marble);

Routine Floor_Marble::OnCrush(CrushInfo info) {
  if (info.specialCrush) Start(Crush(std::move(info)));
  co_return;
}

Routine Floor_Marble::Crush(CrushInfo info) {
  // Comes before the hit is counted, because the effect is named after the current level.
  ShowStageEffect();
  Audio::PlaySound("ob_marble_break");
  ReduceHp(info);
  WearOff(info);
  co_return;
}

}  // namespace Pebblegrid
