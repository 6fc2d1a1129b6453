/*
 * Turns a tap on the bar into a booster on the board. The shuffler is created at once; the others
 * lock the board's input and wait for a press that picks the cell.
 */
#include "Ferrow/sample/SampleBoosterBar.h"

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/InputAssistant.h"

using namespace Pebblegrid;

void SampleBoosterBar::OnClickBooster(BoosterType type) {
  BoardManager& board = BoardManager::Instance();
  InGameManager& game = InGameManager::Instance();
  // The lock test also stops a second booster from being picked while one is being aimed.
  if (board.isInputLock || game.state != GameState::Play || !game.IsGameStoppable()) return;
  // No cell is asked for here; the first slot's index fills the argument.
  if (type == BoosterType::Shuffler)
    board.CreateBooster(board.firstSlot->index, type);
  else
    StartRoutine(Aim(type));
}

Routine SampleBoosterBar::Aim(BoosterType type) {
  BoardManager& board = BoardManager::Instance();
  const InGameManager& game = InGameManager::Instance();
  board.isInputLock = true;
  prompt->SetActive(true);
  // The end of play wakes the routine too, so the prompt doesn't stay up waiting for a press.
  co_await Until([&game] { return InputAssistant::IsTouchDown() || game.state != GameState::Play; });
  prompt->SetActive(false);
  if (game.state != GameState::Play) co_return;

  // A press anywhere but on a cell puts the booster back.
  board.isInputLock = false;
  if (const SlotObject* cell = game.inputAssistant->Raycast()) board.CreateBooster(cell->index, type);
}
