/*
 * Plays the same animation when a small bear appears and when it is hit, and breaks it at the
 * first hit.
 */
#include "Pebblegrid_InGame/obstacles/Block_GummyBear_Small.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_GummyBear_Small);

Block_GummyBear_Small::Block_GummyBear_Small()
    : Obstacle({.id = kId, .mobility = Mobility::FallsAndSwaps, .touchSound = "ob_gummy_bear_touch"}) {}

void Block_GummyBear_Small::OnEnable() {
  Obstacle::OnEnable();
  PlayState("Crush");
}

Routine Block_GummyBear_Small::Crush(CrushInfo info) {
  ReduceHp(info);
  PlayState("Crush");
  Audio::PlaySound("ob_gummy_bear_crush_small");
  ShowEffect("Crush");
  Vibrate(info);
  // Gets an empty request, so the delays of the hit are not passed on.
  BreakNow({});
  co_return;
}

}  // namespace Pebblegrid
