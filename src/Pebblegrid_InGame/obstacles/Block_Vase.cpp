/*
 * Numbers the sound and effect of a hit by how far the level has fallen from whole, then breaks
 * the vase or shows its next stage.
 */
#include "Pebblegrid_InGame/obstacles/Block_Vase.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr int kWholeLevel = 2;

}  // namespace

REGISTER_BLOCK(Block_Vase);

Block_Vase::Block_Vase()
    : HitPointObstacle(
          {.id = "O9", .mobility = Mobility::FallsAndSwaps, .level = kWholeLevel, .touchSound = "ob_flowerpot_touch"}) {
}

Routine Block_Vase::Crush(CrushInfo info) {
  ReduceHp(info);
  // From 2 to 1 gives 1, and a drop to 0 gives 2, also when one strong hit does it. A hit that
  // takes nothing still gives 1.
  const int hit = std::max(1, kWholeLevel - level);
  Audio::PlaySound(fmt::format("ob_flowerpot_{}", hit));
  PlayState("Crush");
  Vibrate(info);
  ShowEffect(fmt::format("Crush-{}", hit));
  BreakOrShowStage(info);
  co_return;
}

}  // namespace Pebblegrid
