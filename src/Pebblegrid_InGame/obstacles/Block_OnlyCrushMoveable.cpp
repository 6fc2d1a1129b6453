/*
 * Breaks a statue at the first hit that reaches it: no hit points are counted here, and
 * isHitByNeighbours is off. The effect, shown without delay, comes before Block::Crush.
 */
#include "Pebblegrid_InGame/obstacles/Block_OnlyCrushMoveable.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_OnlyCrushMoveable);

Block_OnlyCrushMoveable::Block_OnlyCrushMoveable()
    : Obstacle({.id = "O15",
                .mobility = Mobility::FallsAndSwaps,
                .isHitByNeighbours = false,
                .touchSound = "ob_elephant_statue_touch"}) {}

Routine Block_OnlyCrushMoveable::Crush(CrushInfo info) {
  info.effectDelay = 0;
  ShowEffect("Crush");
  Audio::PlaySound("ob_elephant_ivory");
  Vibrate(info);
  co_await Block::Crush(std::move(info));
}

}  // namespace Pebblegrid
