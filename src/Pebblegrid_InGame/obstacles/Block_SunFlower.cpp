/*
 * Shows the effect and sound of the picking, then leaves the removal to Block::Crush; no hit
 * points are counted here.
 */
#include "Pebblegrid_InGame/obstacles/Block_SunFlower.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_SunFlower);

Block_SunFlower::Block_SunFlower()
    : Obstacle({.id = "O37", .mobility = Mobility::FallsAndSwaps, .touchSound = "ob_sunflower_touch"}) {}

Routine Block_SunFlower::Crush(CrushInfo info) {
  ShowEffect("Crush");
  Audio::PlaySound("ob_sunflower");
  Vibrate(info);
  co_await Block::Crush(std::move(info));
}

}  // namespace Pebblegrid
