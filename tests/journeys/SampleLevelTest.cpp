/*
 * Plays a sample level through simulated taps: a random game to its end and a restart, a booster
 * aimed off and on the board, and the back key. Each test builds its Driver before it takes
 * SampleLevel::Instance(), since the Driver is what runs SampleLevel::Show.
 */
#include "Ferrow/sample/SampleLevel.h"

#include <gtest/gtest.h>

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/device/Application.h"
#include "Platform/scene/Camera.h"
#include "support/board/RandomPlayer.h"
#include "support/platform/Driver.h"

namespace {

TEST(SampleLevel, PlaysToItsEndAndStartsAgain) {
  Driver driver(SampleLevel::Show);
  const Pebblegrid::InGameManager& game = SampleLevel::Instance();
  const int budget = game.move.Count();

  Pebblegrid::RandomPlayer player(1);
  // Stops once "Again" is on screen; the cap of 300 turns bounds a game that never gets there.
  for (int turn = 0; turn < 300 && !driver.Find("Again"); ++turn) {
    player.Play();
    driver.Wait(1);
  }
  EXPECT_LT(game.move.Count(), budget);

  driver.Tap("Again");
  EXPECT_EQ(game.state, Pebblegrid::GameState::Play);
  EXPECT_EQ(game.move.Count(), budget);
  EXPECT_EQ(driver.Find("Again"), nullptr);
}

TEST(SampleLevel, ABoosterIsAimedAtACellOrPutBack) {
  Driver driver(SampleLevel::Show);
  const Pebblegrid::InGameManager& game = SampleLevel::Instance();
  const int reds = game.GetRemainMissionCount("NR");
  const Vec2 redInTheMiddle = Camera::Main()->WorldToScreenPoint({});
  driver.Wait(1);

  driver.Tap("Hammer");
  // This tap misses the board and puts the hammer back, so the next one, on a red cell, must leave
  // the NR count as it was.
  driver.TapAt({1, 1});
  driver.TapAt(redInTheMiddle);
  driver.Wait(3);
  EXPECT_EQ(game.GetRemainMissionCount("NR"), reds);

  driver.Tap("Hammer");
  driver.TapAt(redInTheMiddle);
  driver.Wait(3);
  EXPECT_LT(game.GetRemainMissionCount("NR"), reds);
}

TEST(SampleLevel, IsASceneWhoseBackKeyLeavesTheGame) {
  Driver driver(SampleLevel::Show);
  EXPECT_EQ(SceneControlManager::Instance().currentSceneType, E_SCENE::Game);
  driver.PressBack();
  EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
