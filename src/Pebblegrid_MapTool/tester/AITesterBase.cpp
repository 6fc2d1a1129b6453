/*
 * Plays a level with two routines side by side: the derived class's `Loop` makes the moves, while
 * `Tick` measures idle and total time. A play ends in one of two ways. `Finish` waits for the
 * level to stop, calls the run's `LevelEnd` and, a frame later, its `Loop`; `Tick` logs an error
 * and calls the run's `Stop`. The routines share `inputTime`, which `Move` sets back to zero, and
 * `isPlay`, which `KeepsPlaying` updates.
 */
#include "Pebblegrid_MapTool/tester/AITesterBase.h"

#include "Pebblegrid_InGame/assist/TutorialAssistant.h"
#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/match/MatchAssistant.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Platform/core/Log.h"
#include "Platform/core/Time.h"

namespace Pebblegrid {
namespace {

constexpr float kBreatherSeconds = 0.5f;

/// Asked in every frame of a play: the board keeps count of its falling pieces.
bool IsBoardIdle() {
  const BoardManager& board = BoardManager::Instance();
  return !board.isInputLock && !board.HasFallingPiece();
}

}  // namespace

void AITesterBase::Play(AITestRun& run) {
  StopAllRoutines();
  manager = &run;
  inputTime = 0;
  totalPlayTime = 0;
  isPlay = true;
  // The handle is kept so that `Finish` can stop the clock alone and carry on itself.
  clock = StartRoutine(Tick());
  StartRoutine(Loop());
}

Routine AITesterBase::Tick() {
  // The total limit runs on after the last move, or a board that never came to rest would hang the run.
  while (inputTime <= inputMaxTime && totalPlayTime <= totalMaxPlayTime) {
    totalPlayTime += Time::Delta();
    // Falling pieces and locked input do not count as idle: 60 idle seconds and 30 of falling add
    // 60 here and 90 to the total.
    if (isPlay && IsBoardIdle()) inputTime += Time::Delta();
    co_await NextFrame();
  }
  Log::Error("{}", GetTimeOutLog());
  StopAllRoutines();
  // Neither `LevelEnd` nor `Loop` is called here, so a time-out ends the run instead of leading to
  // another play.
  manager->Stop();
}

std::string AITesterBase::GetTimeOutLog() const {
  if (inputTime >= inputMaxTime) return fmt::format("Time Out. inputTime : {}\n\n", inputTime);
  return fmt::format("Time Out. playTime : {}\n\n", static_cast<float>(totalPlayTime));
}

bool AITesterBase::KeepsPlaying() {
  const InGameManager& game = InGameManager::Instance();
  // Zero moves left still counts as playing. Once this is false, `Tick` adds no more idle time.
  isPlay = game.state == GameState::Play && game.move.Count() >= 0;
  return isPlay;
}

void AITesterBase::Move(Choice choice) {
  // An empty choice leaves the idle time running, so a player that finds no move can still time
  // out.
  if (choice.from) inputTime = 0;
  Perform(choice);
}

void AITesterBase::Perform(Choice choice) {
  if (!choice.from) return;
  if (!choice.to || choice.to == choice.from)
    choice.from->info->OnClick();
  else
    StartRoutine(InGameManager::Instance().swapAssistant->Swap(choice.from, choice.to));
}

Routine AITesterBase::MoveCurrentTutorial() {
  const Ref<TutorialAssistant> tutorial = InGameManager::Instance().tutorialAssistant;
  co_await Until([tutorial] { return tutorial->CurrentTutorial() || !tutorial->IsActive(); });
  if (!tutorial->CurrentTutorial()) co_return;

  using MoveType = TutorialInfo::MoveType;
  const Ref<SlotObject> start = BoardManager::Instance().GetSlot(tutorial->CurrentTutorial()->startSlot);
  switch (tutorial->CurrentTutorial()->type) {
    // If the neighbour is null, `Perform` takes the move as a tap on `start`.
    case MoveType::U: co_return Move({start, start->connectedSlots[Direction::Up]});
    case MoveType::D: co_return Move({start, start->connectedSlots[Direction::Down]});
    case MoveType::L: co_return Move({start, start->connectedSlots[Direction::Left]});
    case MoveType::R: co_return Move({start, start->connectedSlots[Direction::Right]});
    case MoveType::N:
      Move({start});
      // Looked up after the tap, so this judges the piece that stands in the cell by then.
      if (const BlockObject* piece = start->Blocks[Layer::Block]; piece && !piece->info->IsCommonBlock())
        tutorial->Hide();
      co_return;
    case MoveType::X:
    case MoveType::B: co_return tutorial->Hide();
  }
}

Wait AITesterBase::BoardStable() {
  // A board that never comes to rest ends its play, and then counts as at rest.
  return Until([] { return InGameManager::Instance().IsBoardSettled(); });
}

Wait AITesterBase::LevelStopped() {
  return Until([] { return InGameManager::Instance().state == GameState::Stop; });
}

// At scale 5 this is 0.1 seconds. Scales below 1 count as 1, which caps the pause at 0.5 and
// avoids dividing by zero.
Wait AITesterBase::Breather() { return Seconds(kBreatherSeconds / std::max(Time::Scale(), 1.f)); }

Routine AITesterBase::WaitForBoard() {
  co_await BoardStable();
  CheckAnyNonmatchedCase();
}

void AITesterBase::CheckAnyNonmatchedCase() {
  // Named so that it lives through the whole scan; an unnamed temporary would be gone before it.
  const MatchAssistant::StillBoard still;
  const auto holdsMatch = [](SlotObject* cell) { return cell->GetMatchResult(true) != nullptr; };
  // A warning and not an error, because an error during play makes the monitor end its record.
  if (std::ranges::any_of(BoardManager::Instance().slotList, holdsMatch)) Log::Warning("Detected NonMatched Case");
}

Routine AITesterBase::Finish() {
  co_await LevelStopped();
  clock.Stop();
  manager->LevelEnd();
  co_await NextFrame();
  // Must stay last: `AITesterManager::Loop` stops all of this player's routines, then may start
  // the next play.
  manager->Loop();
}

}  // namespace Pebblegrid
