/*
 * Runs the basic life of a booster: register, place the node, lock the input, work, despawn and
 * unlock. An override of ActivateCoroutine has to do the locking, unlocking and Despawn itself.
 */
#include "Pebblegrid_InGame/specials/Booster.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"

namespace Pebblegrid {

void Booster::Initialize(SlotObject* chosen) {
  pivot = chosen;
  BoardManager::Instance().workingBoosters.insert(this);
  SetTransform(chosen);
  StartRoutine(ActivateCoroutine());
}

void Booster::SetTransform(SlotObject* chosen) {
  GetNode().SetParent(&BoardManager::Instance().GetNode());
  // Without a chosen cell the node keeps the position it had.
  if (chosen) GetNode().SetPosition(chosen->GetNode().Position());
}

Routine Booster::ActivateCoroutine() {
  LockInput(true);
  co_await NextFrame();
  Despawn();
  LockInput(false);
}

void Booster::Despawn() {
  BoardManager::Instance().workingBoosters.erase(this);
  pivot = nullptr;
  ObjectGenerator::Instance().UnActiveObject(GetNode());
}

void Booster::LockInput(bool isLocked) { BoardManager::Instance().isInputLock = isLocked; }

}  // namespace Pebblegrid
