#pragma once

#include "Pebblegrid_MapTool/tester/AITesterBase.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Plays the move that it expects to reach the most goal pieces. It looks no further ahead than that.
class SmartAITester : public AITesterBase {
public:
  static Choice GetValuableSlots();

private:
  Routine Loop() override;
};

/// Pays no heed to the goals: it combines specials, else sets one off, else makes the biggest match.
class DefaultAITester : public AITesterBase {
public:
  static Choice Choose();

protected:
  Routine FollowTutorial();

private:
  Routine Loop() override;
  void HintSwap() { Move(Choose()); }
};

/// Chooses as the default player does, but moves while pieces are still falling, as an impatient person would.
class MultiSwapAITester : public DefaultAITester {
  Routine Loop() override;
  void HintSwap() { Perform(Choose()); }
};

}  // namespace Pebblegrid
