/*
 * Links pieces through a named event of the level: each subscribes on joining the board, and one
 * raise reaches all subscribers.
 */
#include "Pebblegrid_InGame/obstacles/GoalEndObstacle.h"

#include "Pebblegrid_InGame/level/InGameManager.h"

namespace Pebblegrid {

void GoalEndObstacle::OnJoinBoard() {
  endSubscription = InGameManager::Instance().AddCustomEvent(std::string(endEvent), this, &GoalEndObstacle::HearEnd);
}

bool GoalEndObstacle::IsGoalMet() const {
  return std::ranges::any_of(InGameManager::Instance().missions, [this](const MissionPtr& goal) {
    return goal->count <= 0 && goal->block->BlockID() == BlockID();
  });
}

void GoalEndObstacle::RaiseEnd() const { InGameManager::Instance().InvokeCustomEvent(std::string(endEvent)); }

void GoalEndObstacle::HearEnd(const std::string&) {
  // The flag is set before OnEnd runs, so raising the event again from there cannot re-enter it.
  if (!std::exchange(hasHeardEnd, true)) OnEnd();
}

}  // namespace Pebblegrid
