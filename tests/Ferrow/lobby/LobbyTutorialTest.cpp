// The lobby's first build steps after level 1, by real taps: the story's opening, then the arrow at the build button
// and the job list's next card, each of which must take the tap that the step asks for.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/episodes/UIIconSelectMenu.h"
#include "Ferrow/level/LevelFixture.h"
#include "Ferrow/level/PopupSkipLevel.h"
#include "Ferrow/lobby/LobbyFixture.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/animation/Tweens.h"
#include "Platform/core/Time.h"
#include "Platform/device/Application.h"
#include "Platform/scene/Node.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/RectTransform.h"

namespace {

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

/// Whether a tap on the control's centre would reach it, with nothing moving it or what holds it.
bool InReach(const Driver& driver, std::string_view name) {
  const Node* control = driver.Find(name);
  if (!control || !control->IsActiveInHierarchy() || !Platform::EventSystem::IsEnabled()) return false;
  for (const Node* at = control; at; at = at->Parent())
    if (Platform::Tweens::IsTweening(*at)) return false;
  const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
  return hit && hit->IsWithin(*control);
}

using LobbyTutorialFixture = LevelFixture;
using TeamPageFixture = LobbyFixture;

TEST_F(LobbyTutorialFixture, TheFirstBuildStepsPointAtTheirControlsAndTakeTheirTaps) {
  Preferences::SetInt("InitDialog", 0);
  Game().SetState(Pebblegrid::GameState::Success);
  LeaveClearPopup();
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 60);
  driver.WaitUntil([this] { return InReach(driver, "BtnSkip"); }, 10);
  driver.Tap("BtnSkip");
  driver.WaitUntil(
      [] {
        const UIManagerLobby* lobby = UIManagerLobby::Find();
        return lobby && lobby->pnBuildTutorial->IsActiveInHierarchy() && !PopupManager::Instance().IsOpendedPopup() &&
               Platform::EventSystem::IsEnabled();
      },
      20);
  // The skip-level offer does not come over a step that holds the screen and the back key.
  driver.Wait(PopupSkipLevel::kQuietSeconds * 4);
  EXPECT_EQ(TopPopup(), E_Popup::Null);
  // The arrow stands just over the build button, pointing at it.
  const Vec2 arrow = driver.PointOf("BuildTutorialPanel/GuildArrow");
  const Vec2 button = driver.PointOf("BtnBuild");
  EXPECT_LT(glm::distance(arrow, button), 160)
      << "the arrow is at " << arrow.x << ", " << arrow.y << " and the button at " << button.x << ", " << button.y;
  // The lifted button takes the tap over the dark panel, and so does the job list's next card after it.
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.WaitUntil([this] { return InReach(driver, "BtnPay"); }, 10);
  driver.Tap("BtnPay");
  // The picker has slid in and its tutorial's pause is over.
  driver.WaitUntil(
      [this] {
        const UIManagerLobby* lobby = UIManagerLobby::Find();
        return lobby->probMenu && !lobby->probMenu->isTutorialDelay && InReach(driver, "Variation2");
      },
      10);

  // After the first build the offer comes, before the play button's step; the back key declines it, and the step
  // follows.
  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  const double limit = Platform::Time::Now() + 120;
  while (TopPopup() != E_Popup::PopupSkipLevel) {
    ASSERT_LT(Platform::Time::Now(), limit) << "no offer after the build; top " << EnumName(TopPopup());
    if (TopPopup() == E_Popup::PopupDialog && InReach(driver, "BtnSkip")) driver.Tap("BtnSkip");
    driver.Step();
  }
  EXPECT_EQ(Preferences::GetInt("InitTutorialOskel"), 0) << "the play button's step comes after the offer";
  driver.WaitUntil(
      [] {
        const Popup* shown = PopupManager::Instance().GetCurrentPopup();
        return shown && !Platform::Tweens::IsTweening(shown->GetNode()) && Platform::EventSystem::IsEnabled();
      },
      10);
  driver.PressBack();
  driver.WaitUntil(
      [] {
        const UIManagerLobby* lobby = UIManagerLobby::Find();
        return TopPopup() == E_Popup::Null && lobby->pnBuildTutorial->IsActiveInHierarchy() &&
               Platform::EventSystem::IsEnabled();
      },
      10);
  EXPECT_EQ(PlayerDataManager::Level(), 2);
  // The play button's arrow stands beside it, level with it and pointing at it, not down on the tab bar.
  const Vec2 pointer = driver.PointOf("BuildTutorialPanel/GuildArrow");
  const Rect play = driver.Find("PlaySlot")->Get<RectTransform>()->ScreenRect();
  const Rect tab = UIManagerLobby::Find()->mnScroll->btnRect[ScrollManager::kHomeTab]->ScreenRect();
  EXPECT_FALSE(tab.Contains(pointer)) << "the arrow lies on the tab bar";
  EXPECT_LT(std::abs(pointer.y - play.Center().y), play.height / 2)
      << "the arrow at " << pointer.x << ", " << pointer.y << " is not level with the button at " << play.Center().x
      << ", " << play.Center().y;
  EXPECT_GT(pointer.x, play.x + play.width) << "the arrow is not beside the button";
  EXPECT_LT(pointer.x, play.x + play.width + play.height) << "the arrow is far from the button";
  // The back key again while the step holds the screen, as a player pressing it twice: it neither asks to quit nor
  // quits.
  driver.PressBack();
  driver.Wait(PopupSkipLevel::kQuietSeconds * 4);
  EXPECT_EQ(TopPopup(), E_Popup::Null) << "offered once, and the quit question did not open";
  EXPECT_FALSE(Platform::Application::IsQuitting());
}

TEST_F(LobbyTutorialFixture, ASupportGiftWaitingAtTheFirstLobbyLeavesTheOpeningWholeAndTheBuildStepFollows) {
  Preferences::SetInt("InitDialog", 0);
  PlayerDataManager::state->noticesList = {{.id = 71, .message = "Welcome!", .item_id = 2, .item_count = 300}};
  const int coins = PlayerDataManager::Coin();
  Game().SetState(Pebblegrid::GameState::Success);
  LeaveClearPopup();
  // The player takes what shows: a box or list by its taps, the opening by its Skip.
  bool sawOpening = false;
  const double limit = Platform::Time::Now() + 120;
  while (!(UIManagerLobby::Find() && UIManagerLobby::Find()->pnBuildTutorial->IsActiveInHierarchy() &&
           TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled())) {
    ASSERT_LT(Platform::Time::Now(), limit) << "the build step never came; top " << EnumName(TopPopup());
    if (TopPopup() == E_Popup::PopupDialog) sawOpening = true;
    if (TopPopup() == E_Popup::PopupDialog && InReach(driver, "BtnSkip"))
      driver.Tap("BtnSkip");
    else if (TopPopup() == E_Popup::PopupItemReward && InReach(driver, "PopupItemReward/Tap"))
      driver.Tap("PopupItemReward/Tap");
    driver.Step();
  }
  EXPECT_TRUE(sawOpening);
  EXPECT_NE(Preferences::GetInt("InitDialog"), 0) << "the opening ended";
  EXPECT_GE(PlayerDataManager::Coin(), coins + 300) << "the gift was granted";
  EXPECT_TRUE(PlayerDataManager::state->noticesList.empty());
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
