/*
 * Runs the started game through its scenes and checks where the black scene, the prologue and the
 * back key lead. The fixture starts the game, clears a level, saves and restarts, so each test
 * begins in a settled Lobby. The tests then ask for a scene or press a key and let the driver run
 * until the scene manager or popup manager shows the result.
 */
#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/scenes/ScenePrologue.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "support/platform/Driver.h"

namespace {

SceneControlManager& Scenes() { return SceneControlManager::Instance(); }

// Polled during start-up too, so a manager that Find does not return counts as not shown, and so
// does a switch still under way.
bool IsShown(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

/// A player past level 1, so that start-up ends in the Lobby.
struct SceneControllersTest : testing::Test {
  SceneControllersTest() {
    driver.WaitUntil([] { return IsShown(E_SCENE::Game); });
    PlayerDataManager::LevelClear(1);
    // The cleared level has to be saved before the restart, or the new run would not find it and
    // open the Lobby.
    PlayerDataManager::UploadUserData();
    driver.Restart();
    driver.WaitUntil([] { return IsShown(E_SCENE::Lobby); });
  }

  // Members are initialised before the constructor's body, so the body can use the driver at once.
  Driver driver{[] {
    // The player has seen the story's opening, so the first lobby is quiet.
    Preferences::SetInt("InitDialog", 1);
    Backend::StartUnlessNamed();
    GameStart::Begin();
  }};
};

TEST_F(SceneControllersTest, TheBlackSceneGoesOnToTheLobby) {
  Scenes().LoadScene(E_SCENE::BlackScene);
  // Waits on the type alone, since this scene moves on by itself.
  driver.WaitUntil([] { return SceneControlManager::Instance().currentSceneType == E_SCENE::BlackScene; });
  driver.WaitUntil([] { return IsShown(E_SCENE::Lobby); });
}

TEST_F(SceneControllersTest, ThePrologueShowsEachPictureForHalfASecondAndGoesOnToTheLobby) {
  Scenes().LoadScene(E_SCENE::NewIntro);
  driver.WaitUntil([] { return dynamic_cast<ScenePrologue*>(Scenes().currentScene.Get()) != nullptr; });
  auto& prologue = dynamic_cast<ScenePrologue&>(*Scenes().currentScene);
  prologue.cutSceneSprites = {"title/backdrop", "title/plaque"};
  const double started = Time::Now();
  prologue.StartRoutine(prologue.PlayAnimation());
  // Two pictures of 0.5 s last 1.0 s, so at 0.75 s the second is showing and the intro must still
  // be current.
  driver.Wait(0.75f);
  EXPECT_EQ(Scenes().currentSceneType, E_SCENE::NewIntro);
  driver.WaitUntil([] { return IsShown(E_SCENE::Lobby); });
  EXPECT_GE(Time::Now() - started, 1.0);

  // Its buttons lead on only from the intro itself: anywhere else they do nothing.
  auto& stray = Node::Create("StrayPrologue").Add<ScenePrologue>();
  stray.OnClickNextScene();
  stray.OnPressButtonSkip();
  EXPECT_FALSE(Scenes().IsSwitching());
  EXPECT_EQ(Scenes().currentSceneType, E_SCENE::Lobby);
}

TEST_F(SceneControllersTest, TheBackKeyInTheLobbyGoesToAnOpenPopupFirst) {
  PopupManager::Instance().Open(E_Popup::PopupFacebookLogIn);
  driver.Wait(1);
  driver.PressBack();
  driver.Wait(1);
  EXPECT_EQ(driver.Find("Yes"), nullptr);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopup(), nullptr);

  // With no popup left, this press brings up the question with the Yes button, which the first
  // press must not do.
  driver.PressBack();
  driver.Wait(1);
  ASSERT_NE(driver.Find("Yes"), nullptr);
  driver.Tap("No");
  EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
