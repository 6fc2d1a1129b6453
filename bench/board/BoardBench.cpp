#include "BoardBench.h"

#include <chrono>

#include "Pebblegrid_InGame/board/BoardManager.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/render/Rendering.h"
#include "Platform/scene/Scenes.h"
#include "support/board/BoardPointer.h"
#include "support/board/RandomPlayer.h"
#include "support/platform/Frames.h"

namespace Pebblegrid {
namespace {

using Stopwatch = std::chrono::steady_clock;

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

void Cascades(benchmark::State& state, const char* spawns) {
  MeasurePlay(state, {.rows = TestLevel::RandomRows(), .goals = "N:R:9999", .spawns = spawns}, {}, 20);
}

/// Swaps the two pieces in the middle of a full board.
void Combination(benchmark::State& state, const char* pair) {
  Rows rows = TestLevel::RandomRows();
  rows[4] = fmt::format("? ? ? ? {} ? ? ?", pair);
  MeasurePlay(
      state, {.rows = rows, .goals = "N:R:9999", .spawns = "R G B Y P"}, [] { BoardPointer::Swap({4, 4}, {5, 4}); }, 0);
}

BENCHMARK_CAPTURE(Cascades, FiveColours, "R G B Y P")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Cascades, FourColours, "R G B Y")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Combination, TwoColourSpecials, "S4 S4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Combination, ColourSpecialAndMissile, "S4 S2")->Unit(benchmark::kMillisecond);

}  // namespace

void MeasurePlay(benchmark::State& state, const TestLevel& level, const Action& openingMove, int randomMoves) {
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

  std::vector<double> frameSeconds;
  Stopwatch::time_point frameStart;
  FrameLoop::On(FrameLoop::Phase::Input).Subscribe([&] { frameStart = Stopwatch::now(); });
  FrameLoop::On(FrameLoop::Phase::Draw).Subscribe([&] {
    frameSeconds.push_back(std::chrono::duration<double>(Stopwatch::now() - frameStart).count());
  });
  const Stopwatch::time_point start = Stopwatch::now();
  for ([[maybe_unused]] auto iteration : state) {
    game.InitializeGame(record.ConvertToData(), ++seed);
    Play(game, seed, openingMove, randomMoves);
  }
  const std::chrono::duration<double> elapsed = Stopwatch::now() - start;

  std::ranges::sort(frameSeconds);
  state.counters["p99_frame_ms"] = frameSeconds[frameSeconds.size() * 99 / 100] * 1000;
  state.counters["realtime_ratio"] = static_cast<double>(frameSeconds.size()) * Time::kFrameSeconds / elapsed.count();
  state.counters["draw_calls"] = drawCalls;
  FrameLoop::Shutdown();
}

}  // namespace Pebblegrid
