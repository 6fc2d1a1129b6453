#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {
class InGameManager;
}

/// What the level benchmarks share: how many levels a run plays, when the memory is reported, and how a level is
/// entered and known to be ready.
namespace LevelRun {

/// The levels that ship, which a longer run plays again from level 1.
inline constexpr int kShippedLevels = 120;
/// What a player may wait for a level to load.
inline constexpr double kLoadBudgetMilliseconds = 100;

/// A whole number from the environment, or `fallback` where it is unset or not above 0.
int FromEnvironment(const char* name, int fallback);
/// How many levels a run plays: `FERROW_BENCH_LEVELS`, else 200.
int LevelsToPlay();
/// Whether the resident memory is reported after this many levels: 50, 100 and every 200, to show that it stays flat.
bool IsCheckpoint(int played);
double ResidentMegabytes();

/// What the program's main does before its first frame, with the backend in this process.
void StartWithBackend();
/// Hands the level over as the start popup does, and loads the Game scene anew with no transition.
void Enter(int level);
/// Whether a level other than `previous` is ready to play. The old one is gone once its scene is.
bool IsPlaying(const Ref<Pebblegrid::InGameManager>& previous);

}  // namespace LevelRun
