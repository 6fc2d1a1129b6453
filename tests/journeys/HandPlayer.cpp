/*
 * Plays the running level through pointer input. Each attempt needs a board ready for a move, then
 * tries a tutorial's booster, a tutorial's board move and finally the smart tester's choice. The
 * outer loop repeats attempts until the level leaves play, its moves run out or the time limit
 * passes.
 */
#include "journeys/HandPlayer.h"

#include "Ferrow/level/FerrowTutorialAssistant.h"
#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_MapTool/tester/Players.h"
#include "Platform/core/Time.h"
#include "Platform/ui/RectTransform.h"
#include "support/board/BoardPointer.h"
#include "support/platform/Driver.h"

using namespace Pebblegrid;

namespace {}  // namespace

bool HandPlayer::TakesAMove() {
  const InGameManager* game = InGameManager::Find();
  const BoardManager* board = BoardManager::Find();
  return game && board && game->state == GameState::Play && !board->isInputLock && board->IsBoardStable() &&
         game->move.Count() > 0;
}

namespace {

/// The move that the tutorial's step asks for, when it asks for one on the board.
std::optional<std::pair<Vec2i, Vec2i>> TutorialMove() {
  TutorialAssistant& tutorial = *InGameManager::Instance().tutorialAssistant;
  const TutorialInfo* step = tutorial.CurrentTutorial();
  if (!step) return std::nullopt;
  const Vec2i from = step->startSlot;
  using MoveType = TutorialInfo::MoveType;
  // Equal ends stand for a tap in place; PlayMove compares them to choose between tap and swap.
  if (step->type == MoveType::N) return std::pair(from, from);
  if (step->type == MoveType::X || step->type == MoveType::B) return std::nullopt;
  // The first allowed neighbour wins: from (3, 4) the order is (3, 5), (3, 3), (4, 4), (2, 4).
  for (const Vec2i& next : {from + Vec2i(0, 1), from - Vec2i(0, 1), from + Vec2i(1, 0), from - Vec2i(1, 0)})
    if (tutorial.Allows(from, next)) return std::pair(from, next);
  return std::nullopt;
}

}  // namespace

bool HandPlayer::PlayBoosterStep() {
  auto* tutorial = dynamic_cast<FerrowTutorialAssistant*>(&*InGameManager::Instance().tutorialAssistant);
  const TutorialInfo* step = tutorial ? tutorial->CurrentTutorial() : nullptr;
  if (!step || step->type != TutorialInfo::MoveType::B || !tutorial->boosterBtn) return false;
  // Copied before the taps, since the tutorial may move on while the driver runs.
  const Vec2i target = step->startSlot;
  driver.TapAt(tutorial->boosterBtn->Get<RectTransform>()->ScreenRect().Center());
  driver.Step(10);
  // The shuffle goes off at its own button; the others at the cell that the step lights up.
  if (driver.Find("Activate"))
    driver.Tap("Activate");
  else
    BoardPointer::Tap(target);
  // Both taps together count as one move.
  ++movesMade;
  driver.Step(2);
  return true;
}

bool HandPlayer::PlayMove() {
  if (!TakesAMove()) return false;
  // Must precede TutorialMove, which yields nothing for a booster step and would let the tester's
  // move through.
  if (PlayBoosterStep()) return true;
  std::optional<std::pair<Vec2i, Vec2i>> move = TutorialMove();
  if (!move) {
    const AITesterBase::Choice choice = SmartAITester::GetValuableSlots();
    if (!choice.from) return false;
    // A choice without a `to` becomes a tap on `from`.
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
    // PlayMove also fails while the board is merely moving or locked, so only these conditions end
    // the loop; otherwise it steps and retries.
    if (!game || game->state != GameState::Play || game->move.Count() <= 0) return;
    driver.Step();
  }
  throw std::runtime_error("the level still took moves after its time limit");
}
