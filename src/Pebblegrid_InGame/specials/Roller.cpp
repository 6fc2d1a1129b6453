/*
 * Locks input and the column's cells, orders the sweep, waits for it to pass, then unlocks both
 * before the object leaves. The column is looked up from `pivot`, so SetTransform has to run
 * before the activation.
 */
#include "Pebblegrid_InGame/specials/Roller.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kRollAwaySeconds = 2;

}  // namespace

REGISTER_COMPONENT(Roller);

void Roller::SetTransform(SlotObject* chosen) {
  pivot = BoardManager::Instance().GetSlotEndOfLine(chosen->index, Direction::Down);
  Booster::SetTransform(chosen);
  GetNode().SetLocalPosition({GetNode().LocalPosition().x, 0, 0});
}

Routine Roller::ActivateCoroutine() {
  LockInput(true);
  if (delayTime > 0) co_await Seconds(delayTime);
  SetColumnState(SlotObject::SlotState::Transform);
  const float rollSeconds = effectDelay * static_cast<float>(Column().size());
  // Sweep finishes with the temporary list before it returns; only the crushes' delays run on.
  // Holes count towards the wait: nine positions at 0.1 seconds take 0.9 seconds.
  Sweep(Column(), BlockKey("S1", "V"));
  co_await Seconds(rollSeconds);
  SetColumnState(SlotObject::SlotState::Normal);
  LockInput(false);
  co_await Seconds(kRollAwaySeconds);
  Despawn();
}

std::vector<SlotObject*> Roller::Column() const {
  return BoardManager::Instance().GetSlots({pivot->index.x, 0}, Direction::Up, false);
}

void Roller::SetColumnState(SlotObject::SlotState state) const {
  for (SlotObject* cell : Column())
    if (cell) cell->SetState(state, true);
}

}  // namespace Pebblegrid
