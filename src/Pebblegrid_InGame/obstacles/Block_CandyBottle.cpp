#include "Pebblegrid_InGame/obstacles/Block_CandyBottle.h"

#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

REGISTER_BLOCK(Block_CandyBottle);

void Block_CandyBottle::OnJoinBoard() {
  collectSubscription = InGameManager::Instance().collectAssistant->AddEvent(
      CollectKey(), this, [this](const CollectInfo&) { Start(LeaveIfGoalIsMet()); });
}

Routine Block_CandyBottle::Crush(CrushInfo) {
  PlayState("Crush");
  CollectOne();
  co_return;
}

void Block_CandyBottle::OnHide(const CrushInfo& info) {
  ShowEffect("Crush");
  Obstacle::OnHide(info);
}

Routine Block_CandyBottle::LeaveIfGoalIsMet() {
  const InGameManager& game = InGameManager::Instance();
  // Pieces will fall into its cell, and may match there.
  const StopHold hold = game.HoldStop();
  // The goal hears of a collect after the pieces that the level began with.
  co_await EndOfFrame();
  if (isRegisterDestroy || game.GetRemainMissionCount(CollectKey()) > 0) co_return;
  isRegisterDestroy = true;

  const Ref<IngameMissionInfo> widget = game.GetMissionInfoUI(CollectKey());
  if (!widget) co_return;
  while (widget && widget->CurrentShowCount() > 0) co_await NextFrame();
  BreakNow({});
}

}  // namespace Pebblegrid
