/*
 * Ties a retry of the login to the showing of the Game scene, and the clean-up of the level to its
 * hiding.
 */
#include "Ferrow/data/scenes/SceneGame.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/BackgroundSyncManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"

void SceneGame::OnSceneShow() {
  SceneClass::OnSceneShow();
  if (!PlayerDataManager::state->loginServerUserData)
    BackgroundSyncManager::Instance().TryReLogin(IRVManager::Instance().CurrentNetStatus());
}

void SceneGame::OnSceneHide() {
  if (game) game->OnSceneHide();
  // Found afresh, not the member it shadows, so routines stop even when that is unset.
  if (auto* game = Pebblegrid::InGameManager::Find()) game->StopAllRoutines();
  if (auto* pool = Pebblegrid::ObjectGenerator::Find()) pool->Clear();
}
