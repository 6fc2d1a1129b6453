#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/DataEncryption.h"
#include "Ferrow/data/spec/MapDataSaver.h"
#include "Ferrow/data/spec/SpecDataSavePath.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/level/FerrowIngameManager.h"
#include "Ferrow/level/IngameTimeLimitPanel.h"
#include "Ferrow/level/TimeLimitIngameManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/rush/TimeLimitHost.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"
#include "journeys/HandPlayer.h"
#include "support/board/TestLevel.h"
#include "support/platform/Driver.h"

namespace {

using Pebblegrid::GameState;

void StartWithBackend() {
  // The player has seen the story\'s opening, so the first lobby is quiet; a test of the opening starts without it.
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

TimeLimitIngameManager* TimedLevel() {
  return dynamic_cast<TimeLimitIngameManager*>(Pebblegrid::InGameManager::Find());
}

/// The clock's text and bar on the HUD.
std::string ClockText() { return TimedLevel()->modePanel->text->Text(); }
float ClockBar() { return static_cast<IngameTimeLimitPanel&>(*TimedLevel()->modePanel).fillImage->Value(); }

/// Whether a tap on the stopwatch would reach it now: the lobby is up, quiet, and nothing lies over it.
bool StopwatchTakesATap(const Driver& driver) {
  const Node* stopwatch = driver.Find("Stopwatch");
  if (!stopwatch || !IsShowing(E_SCENE::Lobby)) return false;
  const Node* hit = Platform::EventSystem::Raycast(driver.PointOf("Stopwatch"));
  return hit && hit->IsWithin(*stopwatch);
}

/// The toasts on screen, by their text.
bool ToastShows(const Driver& driver, std::string_view term) {
  const Node* toast = driver.Find("UISimpleAlert");
  const Label* text = toast ? toast->GetInChildren<Label>() : nullptr;
  return text && text->Text() == Localization::Get(term);
}

/// A fresh install whose player has won every level below `level`, back in the lobby after a restart.
void StartInTheLobbyAtLevel(Driver& driver, int level) {
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game); }, 60);
  for (int won = 1; won < level; ++won) PlayerDataManager::LevelClear(won);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 60);
  driver.Wait(2);
  // The day's gift of the attendance calendar is taken first.
  if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
    calendar->OnClickReceive();
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
    driver.Wait(2);
  }
}

TEST(TimeLimitJourney, TheStopwatchPlaysAMinuteAgainstTheClockAndComesBackToTheLobby) {
  const int startLevel = OptionDataManager::TimeLimitStartLevel();
  Driver driver(StartWithBackend);
  StartInTheLobbyAtLevel(driver, startLevel - 1);
  EXPECT_EQ(driver.Find("Stopwatch"), nullptr) << "hidden below its start level";
  EXPECT_NE(driver.Find("ButtonPlay/Play"), nullptr);

  // The level that opens the stopwatch is won; the page shows it at once.
  PlayerDataManager::LevelClear(startLevel - 1);
  driver.Step();
  ASSERT_EQ(PlayerDataManager::Level(), startLevel);
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });
  // As after a won level whose star and coins have flown home: the lobby keeps that level's result until the next
  // level starts, and coming back from the clock must not pay it again.
  *UIManagerLobby::isGetStar = true;
  FerrowIngameManager::gameEndInfo->coinCount = 12;
  const int lives = PlayerDataManager::Life();
  const int coins = PlayerDataManager::Coin();

  // The first level against the clock: the clock runs down on the HUD while the player matches.
  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return IsShowing(E_SCENE::GameTimeLimit) && TimedLevel(); }, 30);
  EXPECT_EQ((*TimeLimitIngameManager::gameStartMapData)->id, 1);
  EXPECT_EQ((*TimeLimitIngameManager::gameStartMapData)->map_type, 1);
  driver.WaitUntil([] { return TimedLevel()->state == GameState::Play; });
  const std::string clockAtStart = ClockText();
  const float barAtStart = ClockBar();
  driver.Wait(3);
  EXPECT_NE(ClockText(), clockAtStart);
  EXPECT_LT(ClockBar(), barAtStart);
  EXPECT_EQ(ClockText().substr(0, 3), "00:");

  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves(60);
  EXPECT_GT(hand.movesMade, 0);
  ASSERT_TRUE(TimedLevel() && TimedLevel()->isSuccess) << "the first level is cleared by hand in its minute";
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 30);
  driver.WaitUntil([&] { return ToastShows(driver, "Lobby_TimeLimit_Cleared"); }, 5);
  EXPECT_EQ(Preferences::GetInt(TimeLimitHost::kLevelIndexKey), 1) << "the next level is current";
  EXPECT_EQ(TimeLimitHost::CurrentLevel()->id, 2);
  EXPECT_EQ(PlayerDataManager::Life(), lives) << "a play against the clock costs no life";
  EXPECT_EQ(PlayerDataManager::Coin(), coins) << "and grants nothing";
  EXPECT_EQ(PlayerDataManager::Level(), startLevel);

  // The second is left to run out: back in the lobby, with the same level still to beat.
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });
  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return IsShowing(E_SCENE::GameTimeLimit) && TimedLevel(); }, 30);
  EXPECT_EQ((*TimeLimitIngameManager::gameStartMapData)->id, 2);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, TimeLimitIngameManager::kGameSeconds + 15);
  driver.WaitUntil([&] { return ToastShows(driver, "Lobby_TimeLimit_TimeUp"); }, 5);
  EXPECT_EQ(TimeLimitHost::CurrentLevel()->id, 2);
  EXPECT_EQ(PlayerDataManager::Life(), lives);
  EXPECT_TRUE(StopwatchTakesATap(driver) || PopupManager::Instance().GetCurrentPopup());
}

TEST(TimeLimitJourney, ALevelWithoutAFileIsPassedOverAndBackLeavesAPlayButNotItsEnd) {
  Driver driver(StartWithBackend);
  StartInTheLobbyAtLevel(driver, OptionDataManager::TimeLimitStartLevel());
  // The device's list names a level that was never shipped ahead of the first one.
  ASSERT_TRUE(DataEncryption::EncryptObjectToJsonFile(
      std::vector<int>{99, 1, 2},
      SpecDataSavePath::MapDataPath(false) / std::string(MapDataSaver::kTimeLimitListFileName)));
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });

  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return IsShowing(E_SCENE::GameTimeLimit) && TimedLevel(); }, 30);
  EXPECT_EQ((*TimeLimitIngameManager::gameStartMapData)->id, 1);
  EXPECT_EQ(Preferences::GetInt(TimeLimitHost::kLevelIndexKey), 1);

  driver.WaitUntil([] { return TimedLevel()->state == GameState::Play; });
  driver.PressBack();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 30);
  driver.Wait(1);
  EXPECT_EQ(driver.Find("UISimpleAlert"), nullptr) << "leaving has nothing to say";
  EXPECT_EQ(TimeLimitHost::CurrentLevel()->id, 1) << "and moves nothing on";

  // Once the level is won, Back leaves the last word to the clear, which moves the list on.
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });
  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return IsShowing(E_SCENE::GameTimeLimit) && TimedLevel(); }, 30);
  driver.WaitUntil([] { return TimedLevel()->state == GameState::Play; });
  TimedLevel()->SetState(GameState::Success);
  driver.PressBack();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 30);
  driver.WaitUntil([&] { return ToastShows(driver, "Lobby_TimeLimit_Cleared"); }, 5);
  EXPECT_EQ(TimeLimitHost::CurrentLevel()->id, 2);
}

TEST(TimeLimitJourney, ARefusedLevelIsPassedOverForTheRestOfTheRun) {
  Driver driver(StartWithBackend);
  StartInTheLobbyAtLevel(driver, OptionDataManager::TimeLimitStartLevel());
  // A level of the device's list whose file reads but can never be played: its board has no three cells in a line.
  Pebblegrid::GameJsonData broken = Pebblegrid::TestLevel{.rows = {"R G", "G R"}, .goals = "N:R:3"}.ToRecord();
  broken.id = 98;
  broken.map_type = static_cast<int>(Pebblegrid::MapType::TimeLimit);
  const std::filesystem::path folder = SpecDataSavePath::MapDataPath(false);
  ASSERT_TRUE(
      DataEncryption::EncryptObjectToJsonFile(broken, folder / std::string(MapDataSaver::kTimeLimitFolder) / "98.bin"));
  ASSERT_TRUE(DataEncryption::EncryptObjectToJsonFile(std::vector<int>{98, 1},
                                                      folder / std::string(MapDataSaver::kTimeLimitListFileName)));
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });
  ASSERT_EQ(TimeLimitHost::CurrentLevel()->id, 98);

  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupNotice; }, 30);
  driver.Wait(0.5f);
  driver.Tap("Ok");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 30);
  EXPECT_EQ(TimeLimitHost::CurrentLevel()->id, 1) << "the next tap plays the next level, not the refusal again";
  driver.WaitUntil([&] { return StopwatchTakesATap(driver); });
  driver.Tap("Stopwatch");
  driver.WaitUntil([] { return IsShowing(E_SCENE::GameTimeLimit) && TimedLevel(); }, 30);
  EXPECT_EQ((*TimeLimitIngameManager::gameStartMapData)->id, 1);
  driver.WaitUntil([] { return TimedLevel()->state == GameState::Play; });
  driver.PressBack();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 30);

  // With only the refused level left in the list, the stopwatch is not offered.
  ASSERT_TRUE(DataEncryption::EncryptObjectToJsonFile(std::vector<int>{98},
                                                      folder / std::string(MapDataSaver::kTimeLimitListFileName)));
  EXPECT_FALSE(TimeLimitHost::IsOpen());
  EXPECT_FALSE(TimeLimitHost::Start());
}

}  // namespace
