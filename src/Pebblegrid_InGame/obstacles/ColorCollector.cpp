/*
 * Signs up with the collect assistant on joining the board and is called back for each piece of
 * its colour. The level drops as a piece sets off, while effectCount tracks those in the air, so
 * their sum falls on landing. stopHold keeps the game from stopping in the meantime.
 */
#include "Pebblegrid_InGame/obstacles/ColorCollector.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/goals/CollectAssistant.h"
#include "Pebblegrid_InGame/obstacles/ObstacleTools.h"

namespace Pebblegrid {

ColorCollector::ColorCollector(std::string_view id, Pebblegrid::Layer layer)
    : Obstacle({.id = id, .layer = layer, .isHitByNeighbours = false}) {}

void ColorCollector::AddTargetWeight(BlockObject& target) {
  if (target.info->IsChildBlock()) return;
  const BlockKey food(std::string(Block_Normal::kId), ColorLetter(color));
  for (BlockObject* piece : BoardManager::Instance().GetBlocks(food, true)) piece->targetWeight.Add(1);
}

void ColorCollector::OnJoinBoard() {
  isClear = false;
  effectCount = 0;
  targetCollectKey = std::string(Block_Normal::kId) + ColorLetter(color);
  InGameManager::Instance().collectAssistant->AddCollector(targetCollectKey, level, this,
                                                           [this](const CollectInfo& info) { Collect(info); });
}

void ColorCollector::OnLeaveBoard() {
  stopHold.reset();
  // The game may already be gone when the board is taken down, so this looks for it instead of
  // requiring it.
  const InGameManager* game = InGameManager::Find();
  if (game && game->collectAssistant) game->collectAssistant->RemoveCollector(targetCollectKey, this);
}

void ColorCollector::Collect(const CollectInfo& info) {
  const InGameManager& game = InGameManager::Instance();
  // Nothing flies once the game has stopped, and a piece that never lands would keep it on the board for good.
  if (isClear || game.state == GameState::Stop) return;
  // Goes from 1 to 0 and stays at 0 from there, never below.
  level = std::max(level, 1) - 1;
  isClear = level == 0;
  // Signs off while the last pieces are still flying, so that no surplus piece is drawn in.
  if (isClear) game.collectAssistant->RemoveCollector(targetCollectKey, this);

  ++effectCount;
  stopHold = game.HoldStop();
  game.collectAssistant->PlayCollectAnimation(info.startPos, FlightTarget(), info.blockKey.GetNewBlock(), info.delay,
                                              Guarded(obj, [this] { EndFlight(); }), CollectType::Bezier);
}

void ColorCollector::EndFlight() {
  --effectCount;
  // After the last piece the hold stays until OnLeaveBoard, which covers the removal. With two in
  // the air and none wanted, the first landing reports false and the second true.
  if (effectCount == 0 && !isClear) stopHold.reset();
  OnFlightLanded(effectCount == 0 && isClear);
}

}  // namespace Pebblegrid
