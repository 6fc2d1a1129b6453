/*
 * Lowers a crate's level with each hit and breaks it at zero.
 */
#include "Pebblegrid_InGame/obstacles/Block_Box.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kMostSplinteringLevel = 4;

}  // namespace

REGISTER_BLOCK(Block_Box);

Block_Box::Block_Box() : HitPointObstacle({.id = "O1", .touchSound = "ob_box_touch"}) {}

Routine Block_Box::Crush(CrushInfo info) {
  // This uses the level before the hit, while the sound uses the one after: 4 to 3 plays ob_box_1.
  if (level <= kMostSplinteringLevel) ShowEffect(fmt::format("{}-Crush", level));
  Vibrate(info);
  ReduceHp(info);
  Audio::PlaySound(level <= 0 ? "ob_box_3" : level == 3 ? "ob_box_1" : "ob_box_2");
  if (level > 0) PlayState("Crush");
  BreakOrShowStage(info);
  co_return;
}

}  // namespace Pebblegrid
