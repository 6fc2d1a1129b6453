/*
 * Plays a small board under a time limit and checks its clock, its single goal bar and how the end
 * of play reaches the host. Play() fills the static map data and hooks, then loads the scene, and
 * the accessors reach the running game through the shared manager instance. Tests either let time
 * run out or set the game state directly, then compare the clear and loss counts.
 */
#include <gtest/gtest.h>

#include "Ferrow/level/IngameTimeLimitMissionPanel.h"
#include "Ferrow/level/IngameTimeLimitPanel.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Platform/scene/Scenes.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"
#include "support/board/BoardPointer.h"
#include "support/board/TestLevel.h"
#include "support/platform/Frames.h"

namespace {

/// A time-limited level in its own scene, with hooks that count how it ended.
class TimeLimitMode : public testing::Test {
protected:
  // The map data has to be in place before the scene loads. Without hooks, Play leaves the static
  // ones as they are, so a caller that wants none clears them first.
  void Play(bool withHooks = true) {
    // A swap at the top left makes a red line of three.
    *TimeLimitIngameManager::gameStartMapData =
        Pebblegrid::TestLevel{.rows = {"G R R Y", "R B Y G", "B Y G B"}, .goals = "N:R:3,N:Y:9", .moves = 5}.ToRecord();
    if (withHooks) {
      *TimeLimitIngameManager::OnGameClearAction = [this] { ++clears; };
      *TimeLimitIngameManager::OnGameOverAction = [this] { ++losses; };
    }
    Scenes::Register(std::string(TimeLimitIngameManager::kSceneName), &TimeLimitIngameManager::BuildScene);
    Scenes::LoadNow(std::string(TimeLimitIngameManager::kSceneName));
    StepFrames(2);
  }

  // The cast holds only after Play(), once this mode's scene has supplied the manager instance.
  TimeLimitIngameManager& Game() const {
    return static_cast<TimeLimitIngameManager&>(Pebblegrid::InGameManager::Instance());
  }
  IngameTimeLimitPanel& Clock() const { return static_cast<IngameTimeLimitPanel&>(*Game().modePanel); }
  IngameTimeLimitMissionPanel& Goals() const { return static_cast<IngameTimeLimitMissionPanel&>(*Game().missionPanel); }

  // Counters rather than flags, so a host told twice would show up as 2.
  int clears = 0;
  int losses = 0;
};

TEST_F(TimeLimitMode, TheClockShowsMinutesAndSecondsAndABarOfTheMinute) {
  Play();
  const std::tuple<int, std::string, float> cases[]{
      {0, "00:00", 0.f}, {60, "01:00", 1.f}, {75, "01:15", 1.f}, {30, "00:30", 0.5f}};
  // The bar is the seconds over 60, capped at full: 30 gives 0.5, while 75 still gives 1 although
  // the text goes on to 01:15.
  for (const auto& [seconds, text, share] : cases) {
    Clock().UpdateState(seconds);
    EXPECT_EQ(Clock().text->Text(), text);
    EXPECT_FLOAT_EQ(Clock().fillImage->NormalizedValue(), share) << seconds;
  }
}

TEST_F(TimeLimitMode, SwapsCostNothingAndTheGoalsShowAsOneBar) {
  Play();
  EXPECT_EQ(Goals().countText->Text(), "0 / 12");
  // Rows count from the bottom, so {0, 2} is the top left G. It trades places with the R below it,
  // and the top row starts R R R. Those 3 of the 3 + 9 pieces wanted make 3 / 12, a quarter of the
  // bar.
  Pebblegrid::BoardPointer::Swap({0, 2}, {0, 1});
  StepSeconds(2);
  EXPECT_EQ(Game().move.Count(), 5);
  EXPECT_EQ(Goals().countText->Text(), "3 / 12");
  EXPECT_FLOAT_EQ(Goals().fillImage->NormalizedValue(), 0.25f);
  EXPECT_EQ(Game().time.Value(), 57);
}

TEST_F(TimeLimitMode, TheLevelFailsWhenTheMinuteIsUpAndTellsItsHostOnce) {
  Play();
  // The two extra seconds leave room for the fade before the host is told, and for a wrong second
  // call to show.
  StepSeconds(TimeLimitIngameManager::kGameSeconds + 2);
  EXPECT_EQ(Clock().text->Text(), "00:00");
  EXPECT_EQ(std::pair(clears, losses), std::pair(0, 1));
}

TEST_F(TimeLimitMode, ALossReachesTheHostOnlyOnceTheMusicHasFaded) {
  Play();
  Game().SetState(Pebblegrid::GameState::Fail);
  ASSERT_TRUE(StepUntil([this] { return Game().state == Pebblegrid::GameState::Stop; }));
  // The state is Stop well before the host hears of it: the call comes between 0.5 and 0.7 seconds
  // later.
  StepSeconds(0.5f);
  EXPECT_EQ(losses, 0);
  StepSeconds(0.2f);
  EXPECT_EQ(losses, 1);
}

TEST_F(TimeLimitMode, APauseStopsTheBoardsClockButTheMinuteStillEndsThePlay) {
  Play();
  ASSERT_TRUE(StepUntil([this] { return Game().state == Pebblegrid::GameState::Play; }));
  Game().SetState(Pebblegrid::GameState::Pause);
  StepSeconds(2);
  Game().SetState(Pebblegrid::GameState::Play);
  const int shown = Game().time.Value();
  StepSeconds(5);
  EXPECT_EQ(Game().time.Value(), shown) << "the board's clock stays where the pause left it";
  // Two paused seconds and five played ones are already gone, so this brings the total to three
  // past the limit. Play ends although the board's own clock still has time left, so the limit is
  // not read from that clock.
  StepSeconds(TimeLimitIngameManager::kGameSeconds - 7 + 3);
  EXPECT_EQ(Game().state, Pebblegrid::GameState::Stop);
  EXPECT_FALSE(Game().isSuccess);
  EXPECT_EQ(losses, 1);
  EXPECT_GT(Game().time.Value(), 0);
}

TEST_F(TimeLimitMode, AClearTellsTheHostAndWithoutHooksTheBoardStays) {
  Play();
  Game().SetState(Pebblegrid::GameState::Success);
  StepSeconds(2);
  EXPECT_EQ(std::pair(clears, losses), std::pair(1, 0));

  *TimeLimitIngameManager::OnGameClearAction = nullptr;
  *TimeLimitIngameManager::OnGameOverAction = nullptr;
  // Play() would set the hooks again, hence the false. With both null, a failed level still has to
  // reach Stop.
  Play(false);
  Game().SetState(Pebblegrid::GameState::Fail);
  StepSeconds(2);
  EXPECT_EQ(Game().state, Pebblegrid::GameState::Stop);
}

}  // namespace
