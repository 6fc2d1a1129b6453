/*
 * Plays a biscuit's crumbling: a hit lowers the hit points, shows the effect without delay and
 * hands over to Block::Crush, whatever level is left.
 */
#include "Pebblegrid_InGame/obstacles/Block_NearCrushMoveable.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_NearCrushMoveable);

Block_NearCrushMoveable::Block_NearCrushMoveable()
    : Obstacle({.id = "O4", .mobility = Mobility::FallsAndSwaps, .touchSound = "ob_biscuit_touch"}) {}

Routine Block_NearCrushMoveable::Crush(CrushInfo info) {
  ReduceHp(info);
  info.effectDelay = 0;
  Audio::PlaySound("ob_biscuit");
  Vibrate(info);
  ShowEffect("Crush");
  co_await Block::Crush(std::move(info));
}

}  // namespace Pebblegrid
