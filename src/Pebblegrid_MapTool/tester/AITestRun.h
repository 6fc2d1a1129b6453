#pragma once

namespace Pebblegrid {

/// Whoever has set a player going, and hears from it.
class AITestRun {
public:
  /// The level has been won or lost, and has stopped.
  virtual void LevelEnd() = 0;
  /// One frame later: the run may go on to its next play.
  virtual void Loop() = 0;
  /// The player has run out of time, logged that as an error, and stopped.
  virtual void Stop() = 0;

protected:
  AITestRun() = default;
  AITestRun(const AITestRun&) = default;
  ~AITestRun() = default;
};

}  // namespace Pebblegrid
