#pragma once

#include <benchmark/benchmark.h>

#include "Platform/Prelude.h"
#include "support/board/TestLevel.h"

namespace Pebblegrid {

/// Each iteration starts the level with a new seed, makes its opening move, and then plays so many more at random.
/// Reports `p99_frame_ms` of the logic alone, `realtime_ratio`, and the most `draw_calls` that any frame took.
void MeasurePlay(benchmark::State& state, const TestLevel& level, const Action& openingMove, int randomMoves);

}  // namespace Pebblegrid
