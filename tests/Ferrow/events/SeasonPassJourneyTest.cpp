#include <gtest/gtest.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/events/SeasonPassButton.h"
#include "Ferrow/events/SeasonPassPopup.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"

namespace {

/// A player who plays into the season's start level and on, against the real lobby chain.
class SeasonPassJourney : public LevelFixture {
protected:
  /// Plays level `id` of that difficulty and wins it; the lobby's chain then runs.
  void WinLevel(int id, int difficulty) {
    Pebblegrid::GameJsonData record =
        Pebblegrid::TestLevel{.rows = {"R G B", "G B R", "B R G"}, .goals = "N:R:10"}.ToRecord();
    record.id = id;
    record.difficulty = difficulty;
    // The player stands on that level, as after winning the ones before it, and met the team page on the way.
    PlayerDataManager::state->userData->gid = id;
    Platform::Preferences::SetInt("InitGuildDialog", 1);
    *FerrowIngameManager::gameStartMapData = record;
    SceneControlManager::Instance().LoadSceneAsync(E_SCENE::Game, LoadingType::Fade_Default);
    driver.WaitUntil([] { return SceneControlManager::Instance().IsSwitching(); });
    EnterLevel();
    EndLevel(Pebblegrid::GameState::Success);
  }

  void WaitForPopup(E_Popup kind) {
    driver.WaitUntil([kind] { return PopupManager::Instance().GetCurrentPopupType() == kind; }, 60);
    driver.Wait(0.8f);
  }

  /// Closes whatever the lobby's chain opens until it is quiet.
  void SettleLobby() {
    for (int i = 0; i < 10 && PopupManager::Instance().IsOpendedPopup(); ++i) {
      driver.PressBack();
      driver.Wait(1);
    }
    driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 20);
  }

  SeasonButton& Button() const { return *UIManagerLobby::Find()->iconSeasonPass; }
};

TEST_F(SeasonPassJourney, TheSeasonIsIntroducedAtItsLevelAndLaterWinsFlyKeysIntoThePass) {
  // The win that reaches the season's level introduces it, with the button's arrow and the track's three taps.
  WinLevel(35, 0);
  WaitForPopup(E_Popup::PopupVIPPassStart);
  EXPECT_TRUE(Button().GetNode().IsActiveSelf());
  EXPECT_TRUE(Button().isTutorial);
  driver.Tap("PopupVIPPassStart/Dialog/Panel/Content/Ok");
  driver.Wait(1);
  driver.Tap("SeasonButton");
  WaitForPopup(E_Popup::PopupVIPPass);
  auto& pass = dynamic_cast<PopupSeasonPass&>(*PopupManager::Instance().GetCurrentPopup());
  driver.WaitUntil([&] { return pass.pnTutorial->IsActiveSelf(); }, 10);
  for (int tap = 0; tap < 3; ++tap) {
    EXPECT_TRUE(pass.isTutorial);
    driver.Wait(0.3f);
    driver.Tap("PassTutorial");
  }
  WaitForPopup(E_Popup::PopupVIPPassActivate);
  EXPECT_FALSE(pass.isTutorial);
  driver.PressBack();
  driver.Wait(1);
  driver.PressBack();
  SettleLobby();
  EXPECT_EQ(PlayerDataManager::SeasonPassKey(), 0) << "the start level earns no keys";

  // A hard level's five keys reach step 1 (four keys) and fly to the button; its rewards wait there.
  WinLevel(36, 2);
  driver.WaitUntil([] { return PlayerDataManager::SeasonPassKey() == 5; }, 60);
  SettleLobby();
  EXPECT_EQ(PlayerDataManager::SeasonPass(), 1);
  EXPECT_TRUE(Button().noti->IsActiveSelf());
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 2);

  // The free reward of step 1 is claimed in the pass, and saved.
  const int coins = PlayerDataManager::Coin();
  driver.Tap("SeasonButton");
  WaitForPopup(E_Popup::PopupVIPPass);
  driver.Wait(1);
  driver.Tap("FreeClaim");
  driver.Wait(0.5f);
  EXPECT_GT(PlayerDataManager::Coin(), coins);
  EXPECT_EQ(PlayerDataManager::GetSeasonPassRewardCnt(), 1);
}

}  // namespace
