#include "Ferrow/sample/SampleLevel.h"

#include <gtest/gtest.h>

#include "support/board/RandomPlayer.h"
#include "support/platform/Driver.h"

namespace {

TEST(SampleLevel, PlaysToItsEndAndStartsAgain) {
  Driver driver(SampleLevel::Show);
  const Pebblegrid::InGameManager& game = SampleLevel::Instance();
  const int budget = game.move.Count();

  Pebblegrid::RandomPlayer player(1);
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

}  // namespace
