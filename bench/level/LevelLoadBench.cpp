#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Heap.h"
#include "LevelRun.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "support/platform/Driver.h"

namespace {

/// One level after another, each entered the way the start popup enters it: the level's data handed over, then the
/// Game scene loaded anew with no transition. The time is that of the frames between the switch and the board being
/// ready; the resident memory is sampled after every level, and reported after 50, 100 and every 200 levels, beside
/// what this benchmark itself held on the heap beyond what it found (which earlier benchmarks cannot raise). Set
/// `FERROW_BENCH_LEVELS` for another number of levels than 200; past the shipped ones they are played again.
void LevelLoad(benchmark::State& state) {
  const Heap::Figures before = Heap::Now();
  Heap::ResetPeak();
  Driver driver(LevelRun::StartWithBackend);
  driver.WaitUntil([] { return LevelRun::IsPlaying({}); });
  const double startMegabytes = LevelRun::ResidentMegabytes();
  double peakMegabytes = startMegabytes;
  double longestFrame = 0;
  double longestLoad = 0;
  int slowLoads = 0;
  int played = 0;
  for (auto _ : state) {
    const auto switchStart = std::chrono::steady_clock::now();
    const Ref<Pebblegrid::InGameManager> previous(Pebblegrid::InGameManager::Find());
    LevelRun::Enter(played % LevelRun::kShippedLevels + 1);
    while (!LevelRun::IsPlaying(previous)) {
      const auto before = std::chrono::steady_clock::now();
      driver.Step();
      longestFrame = std::max(
          longestFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    state.PauseTiming();
    const double loadMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - switchStart).count();
    longestLoad = std::max(longestLoad, loadMilliseconds);
    if (loadMilliseconds > LevelRun::kLoadBudgetMilliseconds) ++slowLoads;
    const double megabytes = LevelRun::ResidentMegabytes();
    peakMegabytes = std::max(peakMegabytes, megabytes);
    if (LevelRun::IsCheckpoint(++played)) state.counters["rss_" + std::to_string(played) + "_MB"] = megabytes;
    state.ResumeTiming();
  }
  state.counters["rss_start_MB"] = startMegabytes;
  state.counters["rss_peak_MB"] = peakMegabytes;
  state.counters["rss_end_MB"] = LevelRun::ResidentMegabytes();
  state.counters["heap_peak_MB"] = Heap::Megabytes(Heap::Now().peak - before.live);
  state.counters["heap_end_MB"] = Heap::Megabytes(Heap::Now().live - std::min(before.live, Heap::Now().live));
  state.counters["longest_frame_ms"] = longestFrame;
  state.counters["longest_load_ms"] = longestLoad;
  state.counters["loads_over_100ms"] = slowLoads;
}
BENCHMARK(LevelLoad)->Iterations(LevelRun::LevelsToPlay())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
