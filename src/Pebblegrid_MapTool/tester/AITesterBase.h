#pragma once

#include "Pebblegrid_MapTool/tester/AITestRun.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class SlotObject;

/// A program that plays the running level, move after move, until it has ended or the player has run out of time.
/// Stopping its routines ends the play, and any swap that it has begun.
class AITesterBase : public Component {
public:
  /// A swap, or a tap when `to` is null or the same cell. Without `from` it is no move at all.
  struct Choice {
    SlotObject* from = nullptr;
    SlotObject* to = nullptr;
  };

  /// `run` must outlive the play.
  virtual void Play(AITestRun& run);
  std::string GetTimeOutLog() const;

  /// Game seconds that the board may stand idle without a move, and that the whole play may take.
  float inputMaxTime = 100;
  float totalMaxPlayTime = 18000;

protected:
  virtual Routine Loop() = 0;

  /// Whether the level still takes moves. Once it does not, the player is done moving.
  bool KeepsPlaying();
  /// Makes the move and starts the idle time over.
  void Move(Choice choice);
  void Perform(Choice choice);
  /// Waits for the tutorial's next step, and plays it.
  Routine MoveCurrentTutorial();
  /// Waits for a board at rest, and warns if a match was left standing on it.
  static Routine WaitForBoard();
  static Wait BoardStable();
  static Wait LevelStopped();
  /// The pause between two moves.
  static Wait Breather();
  /// Waits for the level to stop, and hands over to the run.
  Routine Finish();

private:
  Routine Tick();
  static void CheckAnyNonmatchedCase();

  AITestRun* manager = nullptr;
  RoutineHandle clock;
  float inputTime = 0;
  double totalPlayTime = 0;
  bool isPlay = false;
};

}  // namespace Pebblegrid
