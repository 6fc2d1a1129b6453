#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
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

TEST(PlayerJourney, AFreshPlayerClearsLevelOneByHand) {
  Driver driver(StartWithBackend);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); });
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  EXPECT_GT(hand.movesMade, 0);
  EXPECT_TRUE(Pebblegrid::InGameManager::Instance().isSuccess);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 120);
  EXPECT_EQ(PlayerDataManager::Level(), 2);
}

}  // namespace
