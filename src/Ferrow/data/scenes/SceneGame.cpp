#include "Ferrow/data/scenes/SceneGame.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/sample/SampleLevel.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"

void SceneGame::Start() {
  // PENDING(level): the level controller starts the handed-over level itself; until then the sample level plays it.
  if (level) level->PlayLevel(*gameStartMapData);
}

void SceneGame::OnSceneShow() {
  SceneClass::OnSceneShow();
  if (!PlayerDataManager::state->loginServerUserData)
    BackgroundSyncManager::Instance().TryReLogin(IRVManager::Instance().CurrentNetStatus());
}

void SceneGame::OnSceneHide() {
  // PENDING(level): FerrowIngameManager::OnSceneHide, the level controller's own leftovers, comes first.
  if (auto* game = Pebblegrid::InGameManager::Find()) game->StopAllRoutines();
  if (auto* pool = Pebblegrid::ObjectGenerator::Find()) pool->Clear();
}
