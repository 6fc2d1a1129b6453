#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Platform/scene/Scenes.h"
#include "gallery/Gallery.h"
#include "support/platform/Frames.h"

// The lobby's home page as a new player first sees it, back from winning level 1: the star flies home, then the
// level's coins, and the counters count up as they land.
GALLERY_PAGE(LobbyHome) {
  LoadPopupCatalogue();
  PlayerDataManager::LoadLocalData();
  PlayerDataManager::LevelClear(1);
  PlayerDataManager::GainStar(1, EarnedBy::LevelClear);
  *UIManagerLobby::isGetStar = true;
  FerrowIngameManager::gameEndInfo->coinCount = 12;
  GameScenes::Register();
  // The first scene of the process is shown by no switch; the scene switcher shows it as it starts.
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(1.5f);
  gallery.Shoot("lobby_home_star_flying");
  StepSeconds(1.25f);
  gallery.Shoot("lobby_home_coins_flying");
  StepSeconds(3);
  gallery.Shoot("lobby_home");
}
