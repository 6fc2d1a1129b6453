/*
 * Wears a statue down stage by stage, with neighbouring matches switched off in the constructor.
 */
#include "Pebblegrid_InGame/obstacles/Block_BoosterOnly.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_BoosterOnly);

Block_BoosterOnly::Block_BoosterOnly()
    : HitPointObstacle({.id = "O7", .isHitByNeighbours = false, .touchSound = "ob_cat_statue_touch"}) {}

Routine Block_BoosterOnly::Crush(CrushInfo info) {
  // The stage name is taken before ReduceHp, so effect and sound match the stage that was hit.
  if (level > 0 && View()) {
    const std::string stage = StageName(*View(), level);
    PlayState("Crush");
    ShowEffect(stage + "-Crush");
    Audio::PlaySound("ob_cat_statue_" + stage);
  }
  info.nearCrush = false;
  Vibrate(info);
  ReduceHp(info);
  BreakOrShowStage(info);
  co_return;
}

}  // namespace Pebblegrid
