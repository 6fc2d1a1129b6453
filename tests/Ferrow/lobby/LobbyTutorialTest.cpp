// The lobby's first build steps after level 1, by real taps: the story's opening, then the arrow at the build button
// and the job list's next card, each of which must take the tap that the step asks for.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"

namespace {

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

using LobbyTutorialFixture = LevelFixture;
using TeamPageFixture = LobbyFixture;

TEST_F(LobbyTutorialFixture, TheFirstBuildStepsPointAtTheirControlsAndTakeTheirTaps) {
  Preferences::SetInt("InitDialog", 0);
  Game().SetState(Pebblegrid::GameState::Success);
  LeaveClearPopup();
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 60);
  driver.Wait(1);
  driver.Tap("BtnSkip");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupSkipLevel; }, 20);
  driver.Wait(1);
  driver.Tap("KeepPlaying");
  driver.WaitUntil(
      [] {
        const UIManagerLobby* lobby = UIManagerLobby::Find();
        return lobby && lobby->pnBuildTutorial->IsActiveInHierarchy() && !PopupManager::Instance().IsOpendedPopup() &&
               Platform::EventSystem::IsEnabled();
      },
      20);
  driver.Wait(0.5f);
  // The arrow stands just over the build button, pointing at it.
  const Vec2 arrow = driver.PointOf("BuildTutorialPanel/GuildArrow");
  const Vec2 button = driver.PointOf("BtnBuild");
  EXPECT_LT(glm::distance(arrow, button), 160)
      << "the arrow is at " << arrow.x << ", " << arrow.y << " and the button at " << button.x << ", " << button.y;
  // The lifted button takes the tap over the dark panel, and so does the job list's next card after it.
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.Wait(1);
  driver.Tap("BtnPay");
  driver.WaitUntil([this] { return driver.Find("Variation2") != nullptr; }, 10);
}

TEST_F(TeamPageFixture, BelowTheTeamLevelItSaysOnlyWhenTeamsOpen) {
  WinIntoQuietLobby();
  int shown = 0;
  for (const Ref<Node>& line : Lobby().pnGuildTutorial)
    if (line && line->IsActiveSelf()) ++shown;
  EXPECT_EQ(shown, 1) << "the team tutorial's line waits for the tutorial";
  EXPECT_NE(driver.Find("TeamNotDue"), nullptr);
}

}  // namespace
