#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Ferrow/lobby/rush/ButtonTimeLimit.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/scene/Scenes.h"
#include "gallery/Gallery.h"
#include "gallery/LobbyShot.h"
#include "support/platform/Frames.h"

// The stopwatch on the home page of a player who has reached it, the first level against the clock opened from it,
// with the lobby behind the board, and the lobby that a cleared and a lost minute come back to.
GALLERY_PAGE(TimeLimitHost) {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  for (int level = 1; level < OptionDataManager::TimeLimitStartLevel(); ++level) PlayerDataManager::LevelClear(level);
  GameScenes::Register();
  OpenLobbyScene();
  StepSeconds(2);
  gallery.Shoot("lobby_home_stopwatch");

  const auto playFromTheStopwatch = [&](float seconds) {
    Scenes::Active().GetInChildren<ButtonTimeLimit>()->OnClickStart();
    (void)StepUntil([] { return SceneControlManager::IsCurrent(E_SCENE::GameTimeLimit); }, 10);
    StepSeconds(seconds);
  };
  playFromTheStopwatch(14);
  gallery.Shoot("level_timed_from_lobby");

  (*TimeLimitIngameManager::OnGameClearAction)();
  (void)StepUntil([] { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }, 10);
  (void)StepUntil([] { return !SceneControlManager::Instance().IsSwitching(); }, 10);
  StepSeconds(0.3f);
  gallery.Shoot("lobby_home_stopwatch_cleared");

  playFromTheStopwatch(2);
  (*TimeLimitIngameManager::OnGameOverAction)();
  (void)StepUntil([] { return SceneControlManager::IsCurrent(E_SCENE::Lobby); }, 10);
  (void)StepUntil([] { return !SceneControlManager::Instance().IsSwitching(); }, 10);
  StepSeconds(0.3f);
  gallery.Shoot("lobby_home_stopwatch_time_up");
}
