/*
 * Gives one item per hit without wearing the bag out; only the end of the goal, through OnEnd,
 * breaks it.
 */
#include "Pebblegrid_InGame/obstacles/Block_PopcornBag.h"

#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {
namespace {

constexpr float kPopSeconds = 0.6f;

}  // namespace

REGISTER_BLOCK(Block_PopcornBag);

void Block_PopcornBag::OnNearCrush(CrushInfo info) {
  if (!isRegisterDestroy) DispenserObstacle::OnNearCrush(std::move(info));
}

Routine Block_PopcornBag::Crush(CrushInfo info) {
  if (isRegisterDestroy) co_return;
  OnDamaged(info, 1);
  PlayState("Crush");
  Audio::PlaySound("ob_popcorn_1");
  GiveItem(kPopSeconds);
  Vibrate(info);
  if (IsGoalMet()) RaiseEnd();
}

void Block_PopcornBag::DestoryWhenMissionClear() {
  // Set before the break, so that Crush and OnNearCrush drop the hits that still arrive.
  isRegisterDestroy = true;
  ShowEffect("crush");
  Audio::PlaySound("ob_popcorn_2");
  BreakNow({});
}

}  // namespace Pebblegrid
