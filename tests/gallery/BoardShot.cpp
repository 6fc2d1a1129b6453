#include "gallery/BoardShot.h"

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/GameScenes.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/scene/E_SCENE.h"
#include "Pebblegrid_InGame/assist/ShuffleAssistant.h"
#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Pebblegrid_InGame/match/SwapAssistant.h"
#include "Pebblegrid_InGame/view/BoardScene.h"
#include "Platform/scene/Scenes.h"
#include "Platform/storage/Content.h"
#include "support/platform/Frames.h"

using namespace Pebblegrid;

InGameManager& ShowBoard(const TestLevel& level) {
  InGameManager& game = InGameManager::Find() ? *InGameManager::Find() : BoardScene().Build(Scenes::Active());
  game.gameMode = level.mode;
  game.InitializeGame(level.ToRecord().ConvertToData(), level.seed);
  game.swapAssistant->isBoardInitialized = true;
  // A board that only shows pieces off may have no move, which would end the level.
  if (!level.shuffles) game.shuffleAssistant->StopAllRoutines();
  StepSeconds(1);
  return game;
}

void ShowGameLevel() { ShowGameLevel("samples/level.json"); }

void ShowGameLevel(std::string_view levelFile) {
  // A level is played from the player's save, as after the title, and opens the game's popups as it ends.
  LoadPopupCatalogue();
  // The shipped design tables, so that the booster bar shows the levels that unlock its boosters.
  SpecDataManager::Instance().LoadLocalSpecData();
  PlayerDataManager::LoadLocalData();
  OpenGameLevel(levelFile);
}

void OpenGameLevel(std::string_view levelFile) {
  *FerrowIngameManager::gameStartMapData = GameJsonData::FromJson(Content::Read(levelFile), std::string(levelFile));
  GameScenes::Register();
  Scenes::LoadNow(std::string(EnumName(E_SCENE::Game)));
}
