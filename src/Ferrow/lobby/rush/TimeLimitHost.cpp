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
#include "Platform/core/Log.h"
#include "Platform/storage/Preferences.h"

namespace {

/// The tip screen stays up this long once the lobby has gone, as it does before a level.
constexpr float kLoadingWaitSeconds = 1;
/// The last crush of a play, and the music's fade, finish before the screen is covered.
constexpr float kEndLingerSeconds = 0.8f;

constexpr std::string_view kClearedToast = "Lobby_TimeLimit_Cleared";
constexpr std::string_view kTimeUpToast = "Lobby_TimeLimit_TimeUp";

std::vector<int> LevelIds() {
  const SpecDataManager* tables = SpecDataManager::Find();
  return tables ? tables->GetTimeLimitLevelIds() : std::vector<int>();
}

}  // namespace

bool TimeLimitHost::IsOpen() {
  // Before the save is loaded there is no main level to compare.
  if (!PlayerDataManager::state->userData) return false;
  // A list whose files are all missing would leave a stopwatch that does nothing.
  return PlayerDataManager::Level() >= OptionDataManager::TimeLimitStartLevel() && FindPlayable().has_value();
}

int TimeLimitHost::CurrentIndex(int count) {
  if (count <= 0) return 0;
  // A list that has shrunk since the place was kept starts again from its beginning rather than past its end.
  const int kept = Preferences::GetInt(kLevelIndexKey, 0);
  return kept >= 0 && kept < count ? kept : 0;
}

std::optional<TimeLimitHost::Playable> TimeLimitHost::FindPlayable() {
  const std::vector<int> ids = LevelIds();
  const int count = static_cast<int>(ids.size());
  const int kept = CurrentIndex(count);
  // A level whose file is missing or broken is passed over, so that one bad file does not close the mode.
  for (int step = 0; step < count; ++step) {
    const int index = (kept + step) % count;
    if (refusedIds->contains(ids[index])) continue;
    if (std::optional<Pebblegrid::GameJsonData> level = SpecDataManager::Instance().GetTimeLimitMapData(ids[index]))
      return Playable{index, ids[index], std::move(*level)};
    Log::Warning("The level {} against the clock has no readable file", ids[index]);
  }
  return std::nullopt;
}

std::optional<Pebblegrid::GameJsonData> TimeLimitHost::CurrentLevel() {
  std::optional<Playable> playable = FindPlayable();
  if (!playable) return std::nullopt;
  return std::move(playable->level);
}

bool TimeLimitHost::Start() {
  SceneControlManager& scenes = SceneControlManager::Instance();
  if (scenes.IsSwitching() || !IsOpen()) return false;
  std::optional<Playable> playable = FindPlayable();
  if (!playable) return false;
  // A clear moves on from the level that is played, past any that were passed over.
  Preferences::SetInt(kLevelIndexKey, playable->index);

  if (SceneControlManager::IsCurrent(E_SCENE::Lobby)) {
    ScreenShot::Instance().SetImage();
    // The lobby gives input back as it goes with the switch.
    if (UIManagerLobby* lobby = UIManagerLobby::Find()) lobby->SetEventSystem(false);
  }
  // A won level's reward chain has run by the time the stopwatch can be tapped. The lobby that the player comes back
  // to must not bring that star home, or grant those coins, a second time.
  *UIManagerLobby::isGetStar = false;
  *TimeLimitIngameManager::gameStartMapData = std::move(playable->level);
  *TimeLimitIngameManager::OnGameClearAction = &TimeLimitHost::OnCleared;
  *TimeLimitIngameManager::OnGameOverAction = &TimeLimitHost::OnTimeUp;
  *TimeLimitIngameManager::OnLevelRefusedAction = &TimeLimitHost::OnRefused;
  *isPlayOpen = true;
  *playedId = playable->id;
  scenes.LoadSceneAsync(E_SCENE::GameTimeLimit, LoadingType::ToolTip, kLoadingWaitSeconds);
  return true;
}

std::optional<std::string> TimeLimitHost::TakeReturnToast() { return std::exchange(*returnToast, std::nullopt); }

bool TimeLimitHost::TakePlay() { return std::exchange(*isPlayOpen, false); }

void TimeLimitHost::OnCleared() {
  // Only a play that this host opened, and only once, moves the list on.
  if (!TakePlay()) return;
  const int count = static_cast<int>(LevelIds().size());
  if (count > 0) Preferences::SetInt(kLevelIndexKey, (CurrentIndex(count) + 1) % count);
  BackToLobby(kClearedToast);
}

void TimeLimitHost::OnTimeUp() {
  if (TakePlay()) BackToLobby(kTimeUpToast);
}

void TimeLimitHost::OnRefused() {
  // The refusal's own notice takes the player back; the play is over, and its level is not offered again.
  if (TakePlay()) refusedIds->insert(*playedId);
}

void TimeLimitHost::Leave() {
  if (TakePlay()) BackToLobby(std::nullopt);
}

void TimeLimitHost::BackToLobby(std::optional<std::string_view> toastTerm) {
  if (toastTerm) *returnToast = Localization::Get(*toastTerm);
  SceneControlManager& scenes = SceneControlManager::Instance();
  // A switch would refuse to start while another runs, and the player would be left on a finished board.
  if (scenes.IsSwitching()) {
    [[maybe_unused]] const Task<> waiting = BackToLobbyAfterSwitch();
    return;
  }
  if (SceneControlManager::IsCurrent(E_SCENE::GameTimeLimit))
    scenes.LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, kEndLingerSeconds);
}

Task<> TimeLimitHost::BackToLobbyAfterSwitch() {
  co_await Until([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return !scenes || !scenes->IsSwitching();
  });
  SceneControlManager* scenes = SceneControlManager::Find();
  if (scenes && SceneControlManager::IsCurrent(E_SCENE::GameTimeLimit))
    scenes->LoadSceneAsync(E_SCENE::Lobby, LoadingType::Fade_Default, 0, kEndLingerSeconds);
}
