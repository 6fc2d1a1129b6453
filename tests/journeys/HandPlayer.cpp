#include "journeys/HandPlayer.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_MapTool/tester/Players.h"
#include "Platform/core/Time.h"
#include "support/board/BoardPointer.h"
#include "support/platform/Driver.h"

using namespace Pebblegrid;

namespace {

/// Whether a move now would be taken: the level plays, the board is still and unlocked.
bool TakesAMove() {
  const InGameManager* game = InGameManager::Find();
  const BoardManager* board = BoardManager::Find();
  return game && board && game->state == GameState::Play && !board->isInputLock && board->IsBoardStable() &&
         game->move.Count() > 0;
}

std::optional<std::pair<Vec2i, Vec2i>> TutorialMove() {
  TutorialAssistant& tutorial = *InGameManager::Instance().tutorialAssistant;
  const TutorialInfo* step = tutorial.CurrentTutorial();
  if (!step) return std::nullopt;
  const Vec2i from = step->startSlot;
  using MoveType = TutorialInfo::MoveType;
  switch (step->type) {
    case MoveType::U: return std::pair(from, from + Vec2i(0, 1));
    case MoveType::D: return std::pair(from, from + Vec2i(0, -1));
    case MoveType::L: return std::pair(from, from + Vec2i(-1, 0));
    case MoveType::R: return std::pair(from, from + Vec2i(1, 0));
    case MoveType::N: return std::pair(from, from);
    case MoveType::X:
    case MoveType::B: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool HandPlayer::PlayMove() {
  if (!TakesAMove()) return false;
  std::optional<std::pair<Vec2i, Vec2i>> move = TutorialMove();
  if (!move) {
    const AITesterBase::Choice choice = SmartAITester::GetValuableSlots();
    if (!choice.from) return false;
    move = std::pair(choice.from->index, choice.to ? choice.to->index : choice.from->index);
  }
  if (move->first == move->second)
    BoardPointer::Tap(move->first);
  else
    BoardPointer::Swap(move->first, move->second);
  ++movesMade;
  driver.Step(2);
  return true;
}

void HandPlayer::PlayWhileTheBoardTakesMoves(float limitSeconds) {
  const double limit = Time::Now() + limitSeconds;
  while (Time::Now() < limit) {
    if (PlayMove()) continue;
    const InGameManager* game = InGameManager::Find();
    if (!game || game->state != GameState::Play || game->move.Count() <= 0) return;
    driver.Step();
  }
  throw std::runtime_error("the level still took moves after its time limit");
}
