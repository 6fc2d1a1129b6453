/*
 * Sweeps a whole row from left to right with the input locked. SetTransform moves the pivot to the
 * left end of the chosen row, and ActivateCoroutine takes the row from it.
 */
#include "Pebblegrid_InGame/specials/Darts.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

constexpr float kAfterThrowSeconds = 1;

}  // namespace

REGISTER_COMPONENT(Darts);

void Darts::SetTransform(SlotObject* chosen) {
  pivot = BoardManager::Instance().GetSlotEndOfLine(chosen->index, Direction::Left);
  Booster::SetTransform(chosen);
  // Only the height of the chosen cell is kept.
  GetNode().SetLocalPosition({0, GetNode().LocalPosition().y, 0});
}

Routine Darts::ActivateCoroutine() {
  LockInput(true);
  if (delayTime > 0) co_await Seconds(delayTime);
  Sweep(BoardManager::Instance().GetSlots({0, pivot->index.y}, Direction::Right, false), BlockKey("S1", "H"));
  co_await Seconds(kAfterThrowSeconds);
  LockInput(false);
  Despawn();
}

}  // namespace Pebblegrid
