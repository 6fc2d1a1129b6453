#include "BoardBench.h"

#include <time.h>

#include <chrono>
#include <optional>
#include <utility>

#include "Heap.h"
#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Time.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Scenes.h"
#include "support/board/BoardPointer.h"
#include "support/board/RandomPlayer.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

/// The time this thread has run, so that a busy machine, which makes a frame wait, does not make it look slow.
struct Stopwatch {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Stopwatch, duration>;

  static time_point now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time_point(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
  }
};

/// A landed piece waits a moment before it looks for a match, so a board has to be quiet for this long.
constexpr int kQuietFrames = 10;

void Settle(InGameManager& game) {
  int quietFrames = 0;
  const auto isAtRest = [&] { return (quietFrames = game.IsGameStoppable() ? quietFrames + 1 : 0) > kQuietFrames; };
  if (!StepUntil(isAtRest, 120)) throw std::runtime_error("the board does not settle");
}

void Play(InGameManager& game, int seed, const Action& openingMove, int randomMoves) {
  game.swapAssistant->isBoardInitialized = true;
  Settle(game);
  if (openingMove) openingMove();
  Settle(game);
  RandomPlayer player(seed);
  for (int move = 0; move < randomMoves && player.Play(); ++move) Settle(game);
}

/// Boards of these sides, from the shipped size up to the largest that a level may have.
constexpr int kSides[] = {9, 16, 24, 32};

void BySide(benchmark::internal::Benchmark* benchmark) {
  for (const int side : kSides) benchmark->Arg(side);
  benchmark->ArgName("side")->Unit(benchmark::kMillisecond);
}

int Side(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void Cascades(benchmark::State& state, const char* spawns) {
  MeasurePlay(state, {.rows = TestLevel::RandomRows(Side(state), Side(state)), .goals = "N:R:9999", .spawns = spawns},
              {}, 20);
}

/// Swaps the two pieces in the middle of a full board. With `paintedEvery`, paint lies under every cell of every so
/// many rows, from the row below the two pieces on, up and down; their own row has none.
void Combination(benchmark::State& state, const char* first, const char* second, int paintedEvery) {
  const int side = Side(state);
  const int middle = (side - 1) / 2;
  const int row = side - 1 - middle;
  std::vector<std::string> cells(side, "?");
  cells[middle] = first;
  cells[middle + 1] = second;
  Rows rows = TestLevel::RandomRows(side, side);
  rows[row] = fmt::format("{}", fmt::join(cells, " "));
  if (paintedEvery > 0) {
    const std::string painted = fmt::format("{}", fmt::join(std::vector<std::string>(side, "F2|?"), " "));
    for (int other = (row + 1) % paintedEvery; other < side; other += paintedEvery) rows[other] = painted;
  }
  MeasurePlay(
      state, {.rows = rows, .goals = "N:R:9999", .spawns = "R G B Y P"},
      [middle] { BoardPointer::Swap({middle, middle}, {middle + 1, middle}); }, 0);
}

void Combination(benchmark::State& state, const char* first, const char* second) {
  Combination(state, first, second, 0);
}

/// The same on a board with paint under a third of its cells, in every third row, so that a blast of three rows or
/// more always finds paint in its area.
void PaintedCombination(benchmark::State& state, const char* first, const char* second) {
  Combination(state, first, second, 3);
}

/// The spread of one blast over the whole board, as two rainbow balls make, with paint under the pieces of one row:
/// the scan and the cells' spreading, on the thread's own clock, on a fresh board each time. Reports
/// `allocs_per_spread`, `spread_heap_KB`, the most that one spread held on the heap beyond what it found, and
/// `peak_heap_MB` as `MeasurePlay` does.
void FloorSpread(benchmark::State& state) {
  const Heap::Figures before = Heap::Now();
  Heap::ResetPeak();
  const int side = Side(state);
  Rows rows = TestLevel::RandomRows(side, side);
  std::vector<std::string> cells(side, "F2|?");
  rows[side / 3] = fmt::format("{}", fmt::join(cells, " "));
  const GameJsonData record = TestLevel{.rows = rows, .goals = "N:R:9999", .spawns = "R G B Y P"}.ToRecord();
  InGameManager& game = BoardScene().Build(Scenes::Active());
  const Vec2i centre(side / 2, side / 2);
  int seed = 1;
  std::uint64_t allocations = 0;
  std::size_t spreadPeak = 0;
  std::size_t peak = 0;
  for ([[maybe_unused]] auto iteration : state) {
    game.InitializeGame(record.ConvertToData(), ++seed);
    peak = std::max(peak, Heap::Now().peak);
    Heap::ResetPeak();
    const Heap::Figures atStart = Heap::Now();
    const Stopwatch::time_point start = Stopwatch::now();
    BoardManager::Instance().AreaSpread(centre, {-side, side}, {-side, side});
    state.SetIterationTime(std::chrono::duration<double>(Stopwatch::now() - start).count());
    const Heap::Figures atEnd = Heap::Now();
    allocations += atEnd.allocations - atStart.allocations;
    spreadPeak = std::max(spreadPeak, atEnd.peak - atStart.live);
  }
  state.counters["allocs_per_spread"] = static_cast<double>(allocations) /
                                        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["spread_heap_KB"] = static_cast<double>(spreadPeak) / 1024.0;
  FrameLoop::Shutdown();
  peak = std::max(peak, Heap::Now().peak);
  state.counters["peak_heap_MB"] = Heap::Megabytes(peak - std::min(before.live, peak));
}

/// How many levels each benchmark starts on a scene built anew, after its plays.
constexpr int kFreshStarts = 8;
constexpr const char* kEmptyScene = "BoardBenchEmpty";
constexpr const char* kFreshScene = "BoardBenchFresh";

/// The times of levels started the way the game enters one: the old scene goes, a scene is built anew, the level is set
/// up and its first frame runs. Each is timed from the start of the build to the end of that frame; the old scene's
/// destruction is not in it, as the game destroys it at the end of the old level's last frame. Only the scene is new:
/// what outlives a scene in the game (loaded templates, memory the heap and the object slabs have free) is as the plays
/// before left it, as it is between two levels.
std::vector<double> FreshFirstFrames(const GameJsonData& record, int seed) {
  InGameManager* game = nullptr;
  Scenes::Register(kEmptyScene, [](Node&) {});
  Scenes::Register(kFreshScene, [&game](Node& root) { game = &BoardScene().Build(root); });
  std::vector<double> seconds;
  std::optional<Stopwatch::time_point> buildStart;
  const Subscription timing = FrameLoop::On(FrameLoop::Phase::Done).Subscribe([&] {
    if (buildStart) seconds.push_back(std::chrono::duration<double>(Stopwatch::now() - *buildStart).count());
    buildStart.reset();
  });
  for (int start = 0; start < kFreshStarts; ++start) {
    Scenes::LoadNow(kEmptyScene);
    buildStart = Stopwatch::now();
    Scenes::LoadNow(kFreshScene);
    game->InitializeGame(record.ConvertToData(), ++seed);
    game->swapAssistant->isBoardInitialized = true;
    StepFrames(1);
  }
  timing.Cancel();
  return seconds;
}

BENCHMARK_CAPTURE(Cascades, FiveColours, "R G B Y P")->Apply(BySide);
BENCHMARK_CAPTURE(Cascades, FourColours, "R G B Y")->Arg(9)->ArgName("side")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Combination, TwoColourSpecials, "S4", "S4")->Apply(BySide);
BENCHMARK_CAPTURE(Combination, ColourSpecialAndBomb, "S4", "S3")->Apply(BySide);
BENCHMARK_CAPTURE(Combination, ColourSpecialAndMissile, "S4", "S2")->Apply(BySide);
BENCHMARK_CAPTURE(Combination, ColourSpecialAndRocket, "S4", "S1:H")->Apply(BySide);
BENCHMARK_CAPTURE(Combination, TwoBombs, "S3", "S3")->Apply(BySide);
BENCHMARK_CAPTURE(PaintedCombination, TwoColourSpecials, "S4", "S4")->Apply(BySide);
BENCHMARK_CAPTURE(PaintedCombination, ColourSpecialAndBomb, "S4", "S3")->Apply(BySide);
BENCHMARK_CAPTURE(PaintedCombination, ColourSpecialAndRocket, "S4", "S1:H")->Apply(BySide);
BENCHMARK(FloorSpread)->Apply(BySide)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

}  // namespace

void MeasurePlay(benchmark::State& state, const TestLevel& level, const Action& openingMove, int randomMoves) {
  const Heap::Figures before = Heap::Now();
  Heap::ResetPeak();
  const GameJsonData record = level.ToRecord();
  InGameManager& game = BoardScene().Build(Scenes::Active());
  int seed = 1;

  // Composing frames would drown the logic's time, so draw calls are counted in a play of their own.
  int drawCalls = 0;
  const Subscription counting = FrameLoop::On(FrameLoop::Phase::Draw).Subscribe([&] {
    drawCalls = std::max(drawCalls, Rendering::Measure().drawCalls);
  });
  game.InitializeGame(record.ConvertToData(), seed);
  Play(game, seed, openingMove, randomMoves);
  counting.Cancel();

  // A level starts between frames, so its first frame is timed from the start of its set-up.
  std::vector<double> frameSeconds;
  std::vector<double> playWorstSeconds;
  double playWorst = 0;
  std::vector<double> firstFrameSeconds;
  std::optional<Stopwatch::time_point> levelStart;
  Stopwatch::time_point frameStart;
  std::uint64_t frameAllocations = 0;
  std::uint64_t allocationsAtStart = 0;
  const Subscription frameStarts = FrameLoop::On(FrameLoop::Phase::Input).Subscribe([&] {
    frameStart = Stopwatch::now();
    allocationsAtStart = Heap::Now().allocations;
  });
  const Subscription frameEnds = FrameLoop::On(FrameLoop::Phase::Done).Subscribe([&] {
    const Stopwatch::time_point end = Stopwatch::now();
    if (levelStart) {
      firstFrameSeconds.push_back(std::chrono::duration<double>(end - *levelStart).count());
      levelStart.reset();
    } else {
      frameSeconds.push_back(std::chrono::duration<double>(end - frameStart).count());
      playWorst = std::max(playWorst, frameSeconds.back());
      frameAllocations += Heap::Now().allocations - allocationsAtStart;
    }
  });
  const Stopwatch::time_point start = Stopwatch::now();
  for ([[maybe_unused]] auto iteration : state) {
    levelStart = Stopwatch::now();
    game.InitializeGame(record.ConvertToData(), ++seed);
    Play(game, seed, openingMove, randomMoves);
    playWorstSeconds.push_back(std::exchange(playWorst, 0));
  }
  const std::chrono::duration<double> elapsed = Stopwatch::now() - start;
  frameStarts.Cancel();
  frameEnds.Cancel();
  // The peak of the plays alone: the scenes built anew below are not part of it.
  const std::size_t peak = Heap::Now().peak;
  std::vector<double> freshFirstFrameSeconds = FreshFirstFrames(record, seed);

  const auto milliseconds = [](std::vector<double>& seconds, size_t permille) {
    std::ranges::sort(seconds);
    return seconds[std::min(seconds.size() * permille / 1000, seconds.size() - 1)] * 1000;
  };
  const size_t frameCount = frameSeconds.size() + firstFrameSeconds.size();
  state.counters["p99_frame_ms"] = milliseconds(frameSeconds, 990);
  state.counters["worst_frame_ms"] = frameSeconds.back() * 1000;
  state.counters["typical_worst_frame_ms"] = milliseconds(playWorstSeconds, 500);
  state.counters["first_frame_ms"] = milliseconds(firstFrameSeconds, 500);
  state.counters["worst_first_frame_ms"] = firstFrameSeconds.back() * 1000;
  state.counters["fresh_first_frame_ms"] = milliseconds(freshFirstFrameSeconds, 500);
  state.counters["worst_fresh_first_frame_ms"] = freshFirstFrameSeconds.back() * 1000;
  state.counters["realtime_ratio"] = static_cast<double>(frameCount) * Time::kFrameSeconds / elapsed.count();
  state.counters["draw_calls"] = drawCalls;
  state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / static_cast<double>(frameSeconds.size());
  FrameLoop::Shutdown();
  state.counters["peak_heap_MB"] = Heap::Megabytes(peak - std::min(before.live, peak));
}

}  // namespace Pebblegrid
