#include "Ferrow/lobby/rush/TimeLimitHost.h"

#include <utility>
#include <vector>

#include "Ferrow/common/ui/ScreenShot.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/storage/Preferences.h"

namespace {

/// The tip screen stays up this long once the lobby has gone, as it does before a level.
constexpr float kLoadingWaitSeconds = 1;
/// The last crush of a play, and the music's fade, finish before the screen is covered.
constexpr float kEndLingerSeconds = 0.8f;

constexpr std::string_view kClearedToast = "Lobby_TimeLimit_Cleared";
constexpr std::string_view kTimeUpToast = "Lobby_TimeLimit_TimeUp";

/// A play that this host opened is on screen, and is not already being left.
bool IsPlayingAgainstTheClock() {
  return SceneControlManager::IsCurrent(E_SCENE::GameTimeLimit) && !SceneControlManager::Instance().IsSwitching();
}

std::vector<int> LevelIds() {
  const SpecDataManager* tables = SpecDataManager::Find();
  return tables ? tables->GetTimeLimitLevelIds() : std::vector<int>();
}

}  // namespace

bool TimeLimitHost::IsOpen() {
  // Before the save is loaded there is no main level to compare.
  if (!PlayerDataManager::state->userData) return false;
  return PlayerDataManager::Level() >= OptionDataManager::TimeLimitStartLevel() && !LevelIds().empty();
}

int TimeLimitHost::CurrentIndex(int count) {
  if (count <= 0) return 0;
  // A list that has shrunk since the place was kept starts again from its beginning rather than past its end.
  const int kept = Preferences::GetInt(kLevelIndexKey, 0);
  return kept >= 0 && kept < count ? kept : 0;
}

std::optional<Pebblegrid::GameJsonData> TimeLimitHost::CurrentLevel() {
  const std::vector<int> ids = LevelIds();
  if (ids.empty()) return std::nullopt;
  const int id = ids[static_cast<size_t>(CurrentIndex(static_cast<int>(ids.size())))];
  std::optional<Pebblegrid::GameJsonData> level = SpecDataManager::Instance().GetTimeLimitMapData(id);
  if (!level) Log::Warning("The level {} against the clock has no readable file", id);
  return level;
}

bool TimeLimitHost::Start() {
  SceneControlManager& scenes = SceneControlManager::Instance();
  if (scenes.IsSwitching() || !IsOpen()) return false;
  std::optional<Pebblegrid::GameJsonData> level = CurrentLevel();
  if (!level) return false;

  if (SceneControlManager::IsCurrent(E_SCENE::Lobby)) {
    ScreenShot::Instance().SetImage();
    // The lobby gives input back as it goes with the switch.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  }
  // A won level's reward chain has run by the time the stopwatch can be tapped. The lobby that the player comes back
  // to must not bring that star home, or grant those coins, a second time.
  *UIManagerLobby::isGetStar = false;
  *TimeLimitIngameManager::gameStartMapData = std::move(level);
  *TimeLimitIngameManager::OnGameClearAction = &TimeLimitHost::OnCleared;
  *TimeLimitIngameManager::OnGameOverAction = &TimeLimitHost::OnTimeUp;
  scenes.LoadSceneAsync(E_SCENE::GameTimeLimit, LoadingType::ToolTip, kLoadingWaitSeconds);
  return true;
}

std::optional<std::string> TimeLimitHost::TakeReturnToast() { return std::exchange(*returnToast, std::nullopt); }

void TimeLimitHost::OnCleared() {
  // Only a play that this host opened, and only once, moves the list on.
  if (!IsPlayingAgainstTheClock()) return;
  const int count = static_cast<int>(LevelIds().size());
  if (count > 0) Preferences::SetInt(kLevelIndexKey, (CurrentIndex(count) + 1) % count);
  BackToLobby(kClearedToast);
}

void TimeLimitHost::OnTimeUp() { BackToLobby(kTimeUpToast); }

void TimeLimitHost::BackToLobby(std::string_view toastTerm) {
  if (!IsPlayingAgainstTheClock()) return;
  *returnToast = Localization::Get(toastTerm);
  SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, kEndLingerSeconds);
}
