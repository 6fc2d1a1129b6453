#pragma once

#include <benchmark/benchmark.h>

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "support/board/TestLevel.h"

namespace Pebblegrid {

/// Each iteration starts the level with a new seed, makes its opening move, and then plays so many more at random.
/// Every frame is timed whole, from its input to its scene activation, on the thread's own clock. Reports the logic's
/// `p99_frame_ms` and `worst_frame_ms` after the level start, and `typical_worst_frame_ms`, the median of each play's
/// worst frame, beside which a far worse `worst_frame_ms` shows a frame that came in one play alone (a rare turn of the
/// play, or time that a busy machine took from the thread: a second run tells); `first_frame_ms`, the median of the
/// frames that start a level (its set-up included), and `worst_first_frame_ms`, each a level started again on the scene
/// of the plays before; `fresh_first_frame_ms` and `worst_fresh_first_frame_ms`, the same for levels started on a scene
/// built anew, as the game enters a level, timed from the start of the build; `realtime_ratio`; the most `draw_calls`
/// that any frame took; `peak_heap_MB`, the most that the benchmark held on the heap beyond what it found; and
/// `allocs_per_frame` after the level start.
void MeasurePlay(benchmark::State& state, const TestLevel& level, const Action& openingMove, int randomMoves);

}  // namespace Pebblegrid
