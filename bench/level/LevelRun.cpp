/*
 * Starts the game for the level benchmarks, switches it from level to level and tells when the
 * next one can be played, beside reading the run's settings and memory use. Enter only asks for
 * the switch, so a caller has to keep running frames until IsPlaying holds.
 */
#include "LevelRun.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>

#include "Backend/InProcess.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"

int LevelRun::FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  // atoi gives 0 for text that does not start with a number, so "abc" falls back like "0" or "-5".
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

int LevelRun::LevelsToPlay() { return FromEnvironment("FERROW_BENCH_LEVELS", 200); }

bool LevelRun::IsCheckpoint(int played) { return played == 50 || played == 100 || played % 200 == 0; }

double LevelRun::ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // Both fields count pages: 25600 resident pages of 4096 bytes make 100 MB. An unreadable file
  // leaves 0.
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void LevelRun::StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void LevelRun::Enter(int level) {
  *FerrowIngameManager::gameStartMapData = SpecDataManager::Instance().GetCommonMapData(level);
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::None, 0, 0);
}

bool LevelRun::IsPlaying(const Ref<Pebblegrid::InGameManager>& previous) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  const Pebblegrid::InGameManager* level = Pebblegrid::InGameManager::Find();
  // An empty `previous` passes at once, which suits the first level.
  return scenes && !scenes->IsSwitching() && scenes->currentSceneType == E_SCENE::Game && level && !previous;
}
