#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "LevelRun.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Log.h"
#include "Platform/device/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A frame counts as late when the next one began this much later than 60 a second allow.
constexpr double kLateFrameMilliseconds = 1000.0 / 60 * 1.5;

/// Plays level after level in a real window, as `LevelLoad` does with none: each level is loaded, held for a few
/// seconds while its frames are timed, and then the next one is loaded. It says, per level, how many frames a second
/// ran while it was held and the resident memory; and over the run, how long the loads took.
class WindowedRun {
public:
  WindowedRun(int levels, int holdSeconds) : levels(levels), hold(std::chrono::seconds(holdSeconds)) {}

  /// Called at the start of every frame.
  void OnFrame() {
    const Clock::time_point now = Clock::now();
    if (lastFrame && isHolding) {
      ++heldFrames;
      if (std::chrono::duration<double, std::milli>(now - *lastFrame).count() > kLateFrameMilliseconds) ++lateFrames;
    }
    lastFrame = now;
    if (!isHolding) {
      if (!IsPlaying()) return;
      FinishLoad(now);
    } else if (now - heldSince >= hold) {
      FinishHold(now);
    }
  }

  int levels;
  Clock::duration hold;
  double startMegabytes = 0;
  double longestLoad = 0;
  double totalLoad = 0;
  int slowLoads = 0;
  double lowestRate = 1000;
  double totalRate = 0;
  int lateFrames = 0;
  int played = 0;
  std::vector<std::pair<int, double>> checkpoints;

private:
  /// Whether the level that was asked for, or the first one from the title, is ready to play.
  bool IsPlaying() const { return (played == 0 || loadStart) && LevelRun::IsPlaying(previous); }

  void FinishLoad(Clock::time_point now) {
    if (played == 0 && !loadStart) {
      // The first level comes from the title; what it took is start-up, not a level load.
      startMegabytes = LevelRun::ResidentMegabytes();
    } else {
      const double took = std::chrono::duration<double, std::milli>(now - *loadStart).count();
      longestLoad = std::max(longestLoad, took);
      totalLoad += took;
      slowLoads += took > LevelRun::kLoadBudgetMilliseconds ? 1 : 0;
    }
    isHolding = true;
    heldSince = now;
    heldFrames = 0;
  }

  void FinishHold(Clock::time_point now) {
    const double rate = heldFrames / std::chrono::duration<double>(now - heldSince).count();
    lowestRate = std::min(lowestRate, rate);
    totalRate += rate;
    isHolding = false;
    ++played;
    const double megabytes = LevelRun::ResidentMegabytes();
    std::fprintf(stderr, "level %d: %.1f frames a second, resident %.1f MB\n", played, rate, megabytes);
    if (LevelRun::IsCheckpoint(played)) checkpoints.emplace_back(played, megabytes);
    if (played >= levels) {
      Platform::Application::Quit();
      return;
    }
    previous = Pebblegrid::InGameManager::Find();
    loadStart = now;
    LevelRun::Enter(played % LevelRun::kShippedLevels + 1);
  }

  Ref<Pebblegrid::InGameManager> previous;
  std::optional<Clock::time_point> loadStart;
  std::optional<Clock::time_point> lastFrame;
  bool isHolding = false;
  Clock::time_point heldSince;
  int heldFrames = 0;
};

/// What the window says of the frames it drew, every few seconds, when `FERROW_FRAME_STATS` is set.
struct DrawnRates {
  void Hear(std::string_view message) {
    constexpr std::string_view kPrefix = "frame stats: ";
    if (!message.starts_with(kPrefix)) return;
    const double rate = std::atof(std::string(message.substr(kPrefix.size())).c_str());
    lowest = std::min(lowest, rate);
    total += rate;
    ++periods;
  }

  double lowest = 1000;
  double total = 0;
  int periods = 0;
};

/// `LevelLoad` in a real 540x960 window: `FERROW_BENCH_LEVELS` levels (200 by default), each held for
/// `FERROW_BENCH_HOLD_SECONDS` (2 by default). It runs only when `FERROW_BENCH_WINDOW` is set, since it needs a
/// display; with `FERROW_FRAME_STATS` set too, it also reports the frames that the window drew.
void LevelLoadInWindow(benchmark::State& state) {
  WindowedRun run(LevelRun::LevelsToPlay(), LevelRun::FromEnvironment("FERROW_BENCH_HOLD_SECONDS", 2));
  DrawnRates drawn;
  const Platform::Log::Listener listener(
      [&drawn](Platform::LogLevel, std::string_view message) { drawn.Hear(message); });
  for (auto _ : state) {
    Platform::Application::Options window;
    window.size = Vec2i(540, 960);
    const int exitCode = Platform::Application::Run(window, [&run] {
      LevelRun::StartWithBackend();
      Platform::FrameLoop::On(Platform::FrameLoop::Phase::Input).Subscribe([&run] { run.OnFrame(); });
    });
    if (exitCode != EXIT_SUCCESS) state.SkipWithError("the window did not run");
  }
  const int loads = std::max(run.played - 1, 1);
  state.counters["levels"] = run.played;
  state.counters["rss_start_MB"] = run.startMegabytes;
  for (const auto& [played, megabytes] : run.checkpoints)
    state.counters["rss_" + std::to_string(played) + "_MB"] = megabytes;
  state.counters["mean_load_ms"] = run.totalLoad / loads;
  state.counters["longest_load_ms"] = run.longestLoad;
  state.counters["loads_over_100ms"] = run.slowLoads;
  state.counters["mean_fps"] = run.played ? run.totalRate / run.played : 0;
  state.counters["lowest_fps"] = run.played ? run.lowestRate : 0;
  state.counters["late_frames"] = run.lateFrames;
  if (drawn.periods > 0) {
    state.counters["mean_drawn_fps"] = drawn.total / drawn.periods;
    state.counters["lowest_drawn_fps"] = drawn.lowest;
  }
}

const bool isRegistered =
    std::getenv("FERROW_BENCH_WINDOW") && benchmark::RegisterBenchmark("LevelLoadInWindow", LevelLoadInWindow)
                                              ->Iterations(1)
                                              ->Unit(benchmark::kMillisecond)
                                              ->UseRealTime();

}  // namespace
