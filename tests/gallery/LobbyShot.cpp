#include "gallery/LobbyShot.h"

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/resources/ResourceManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Larchway.Module.Template/scene/SceneClass.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Task.h"
#include "Platform/scene/Scenes.h"
#include "support/platform/Frames.h"

void LoadLobbyContent() {
  LoadPopupCatalogue();
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  FetchRooms();
}

void FetchRooms() {
  // The title fetches the cast and the rooms in the background.
  const Task<> fetch = Tamblin::Larchway::ResourceManager::DownloadAllInBackgroundAsync(
      {"Characters", "Episode_1", "Episode_2", "Episode_3"});
  for (int k = 0; k < 300 && !fetch.IsDone(); ++k) StepFrames();
}

void OpenLobby() {
  LoadLobbyContent();
  for (int level = 1; level <= 4; ++level) PlayerDataManager::LevelClear(level);
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  StepSeconds(3);
}

void OpenLobbyScene() {
  // The title reads the design tables before any lobby: without them the home page finds no episode and no job,
  // and offers "More soon!" where the player has rooms to build.
  if (SpecDataManager* tables = SpecDataManager::Find(); !tables || !tables->GetVersionSpec())
    SpecDataManager::Instance().LoadLocalSpecData();
  FetchRooms();
  const bool isAgain = UIManagerLobby::Find() != nullptr;
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Lobby)));
  if (!isAgain) return;
  if (SceneControlManager* scenes = SceneControlManager::Find(); scenes && scenes->currentScene)
    scenes->currentScene->OnSceneShow();
}
