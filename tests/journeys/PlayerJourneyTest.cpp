#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/ui/EventSystem.h"
#include "journeys/HandPlayer.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

TEST(PlayerJourney, AFreshPlayerClearsLevelOneByHandAndStartsLevelTwoFromTheLobby) {
  Driver driver(StartWithBackend);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); });
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  EXPECT_GT(hand.movesMade, 0);
  EXPECT_TRUE(Pebblegrid::InGameManager::Instance().isSuccess);
  driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 120);
  EXPECT_EQ(PlayerDataManager::Level(), 2);

  // The star and the coins fly home, and a new player is offered a jump ahead, which this one declines.
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupSkipLevel; }, 30);
  driver.Wait(0.5f);
  driver.PressBack();
  driver.WaitUntil([&] {
    const Node* play = driver.Find("ButtonPlay/Play");
    return play && Platform::EventSystem::Raycast(driver.PointOf("ButtonPlay/Play")) &&
           Platform::EventSystem::Raycast(driver.PointOf("ButtonPlay/Play"))->IsWithin(*play);
  });
  driver.Tap("ButtonPlay/Play");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupGameStart; });
  driver.Wait(0.5f);
  driver.Tap("Start");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 30);
  EXPECT_EQ((*FerrowIngameManager::gameStartMapData)->id, 2);
}

}  // namespace
