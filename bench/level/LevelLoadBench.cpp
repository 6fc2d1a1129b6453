#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <fstream>

#include "Backend/InProcess.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "support/platform/Driver.h"

namespace {

constexpr int kShippedLevels = 120;

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// Whether a level other than the one that was showing is ready to play. The old one is gone once its scene is.
bool IsPlaying(const Ref<Pebblegrid::InGameManager>& previous) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  const Pebblegrid::InGameManager* level = Pebblegrid::InGameManager::Find();
  return scenes && !scenes->IsSwitching() && scenes->currentSceneType == E_SCENE::Game && level && !previous;
}

/// One level after another, each entered the way the start popup enters it: the level's data handed over, then the
/// Game scene loaded anew with no transition. The time is that of the frames between the switch and the board being
/// ready; the resident memory is sampled after every level.
void LevelLoad(benchmark::State& state) {
  Driver driver(StartWithBackend);
  driver.WaitUntil([] { return IsPlaying({}); });
  const double startMegabytes = ResidentMegabytes();
  double peakMegabytes = startMegabytes;
  double longestFrame = 0;
  int level = 0;
  for (auto _ : state) {
    level = level % kShippedLevels + 1;
    const Ref<Pebblegrid::InGameManager> previous(Pebblegrid::InGameManager::Find());
    *FerrowIngameManager::gameStartMapData = SpecDataManager::Instance().GetCommonMapData(level);
    SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
    while (!IsPlaying(previous)) {
      const auto before = std::chrono::steady_clock::now();
      driver.Step();
      longestFrame = std::max(
          longestFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
    }
    state.PauseTiming();
    peakMegabytes = std::max(peakMegabytes, ResidentMegabytes());
    state.ResumeTiming();
  }
  state.counters["rss_start_MB"] = startMegabytes;
  state.counters["rss_peak_MB"] = peakMegabytes;
  state.counters["rss_end_MB"] = ResidentMegabytes();
  state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(LevelLoad)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
