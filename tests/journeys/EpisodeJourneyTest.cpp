// A new player's first build, by real input from a fresh data folder: level 1 by hand, the story's opening, the
// lobby's tutorial through the job list, the picker, Oskel and his story, the build and what follows it, and a
// restart that shows the room as built.

#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/episodes/EpisodeJobManager.h"
#include "Ferrow/episodes/PopupJobList.h"
#include "Ferrow/episodes/dialog/PopupDialog.h"
#include "Ferrow/episodes/room/BaseSpineManager.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/animation/Skeleton.h"
#include "Platform/core/Localization.h"
#include "Platform/core/Time.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/RectTransform.h"
#include "journeys/HandPlayer.h"
#include "support/platform/Driver.h"

namespace {

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

E_Popup TopPopup() {
  const PopupManager* popups = PopupManager::Find();
  return popups ? popups->GetCurrentPopupType() : E_Popup::Null;
}

/// Whether the lobby's room wears every part of the prop's look.
bool RoomWears(int prop, int variation) {
  const BaseSpineManager* room = BaseSpineManager::Instance();
  const Skin* look = room && room->skeletonGraphic
                         ? room->skeletonGraphic->FindSkin(BaseSpineManager::SkinName(prop, variation))
                         : nullptr;
  if (!look || look->attachments.empty()) return false;
  for (const auto& [bone, attachment] : look->attachments) {
    const Attachment* worn = room->probSkin.attachments.Find(bone);
    if (!worn || !(worn->sprite == attachment.sprite)) return false;
  }
  return true;
}

std::string TutorialText() {
  const UIManagerLobby* lobby = UIManagerLobby::Find();
  return lobby && lobby->txtTutorialBox && lobby->pnLevelTutorialBox && lobby->pnLevelTutorialBox->IsActiveInHierarchy()
             ? lobby->txtTutorialBox->Text()
             : std::string();
}

/// Reads a dialogue to its end as a player would: a tap whenever a line has typed, the first answer to a question.
/// Returns the steps of the dialogues read.
std::vector<int> ReadDialogues(Driver& driver, float limitSeconds = 120) {
  std::vector<int> steps;
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupDialog; }, 20);
  const double limit = Time::Now() + limitSeconds;
  while (TopPopup() == E_Popup::PopupDialog) {
    if (Time::Now() > limit) throw std::runtime_error("the dialogue never ended");
    auto* dialog = dynamic_cast<PopupDialog*>(PopupManager::Instance().GetCurrentPopup());
    if (dialog && (steps.empty() || steps.back() != dialog->idx)) steps.push_back(dialog->idx);
    if (driver.Find("Choice0") && Platform::EventSystem::IsEnabled()) {
      driver.Wait(0.6f);
      driver.Tap("Choice0");
    } else if (dialog && !dialog->isSkipDialog && !dialog->isDialogProbInstall && Platform::EventSystem::IsEnabled()) {
      driver.TapAt({360, 400});
      driver.Step(3);
    } else {
      driver.Step();
    }
  }
  return steps;
}

void StartFresh() {
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

TEST(EpisodeJourney, ANewPlayersFirstBuildRunsFromTheOpeningThroughOskelToThePlayButtonAndStaysAfterARestart) {
  Driver driver(StartFresh);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 60);
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
  driver.Tap("ButtonRow/Continue");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 120);
  ASSERT_EQ(PlayerDataManager::Level(), 2);
  UIManagerLobby& lobby = *UIManagerLobby::Find();

  // The star and coins fly home; the player reads the story's opening, which ends on the build button's tutorial.
  std::vector<int> read;
  const double limit = Time::Now() + 180;
  while (!(TopPopup() == E_Popup::Null && TutorialText() == Localization::Get("Tutorial_Lobby_Main_3"))) {
    if (Time::Now() > limit)
      FAIL() << "the build tutorial never showed: " << EnumName(TopPopup()) << ", dialogues " << read.size()
             << ", box \"" << TutorialText() << "\"";
    ASSERT_NE(TopPopup(), E_Popup::PopupSkipLevel) << "the jump ahead is offered after the first build";
    if (TopPopup() == E_Popup::PopupDialog)
      for (const int step : ReadDialogues(driver)) read.push_back(step);
    else
      driver.Step();
  }
  const auto opening = EpisodeJobManager::Find()->GetBuildProbDialog(-1);
  ASSERT_TRUE(opening);
  EXPECT_EQ(read, std::vector<int>{opening->step});
  EXPECT_TRUE(lobby.isOskelStory) << "the first look after the opening is Oskel's choice";
  EXPECT_TRUE(driver.Find("BuildTutorialPanel"));
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  const Vec2 countersAtRest = lobby.tweenUITopArray[0]->AnchoredPosition();

  // The build button opens the job list on its own tutorial; the card of the first job is paid.
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.Wait(1);
  const auto* list = dynamic_cast<const PopupJobList*>(PopupManager::Instance().GetCurrentPopup());
  ASSERT_TRUE(list && list->pnLevelTutorialBox && list->pnLevelTutorialBox->IsActiveInHierarchy());
  EXPECT_EQ(list->txtTutorialBox->Text(), Localization::Get("Tutorial_Lobby_Main_4"));
  ASSERT_EQ(PlayerDataManager::Star(), 1);
  driver.Tap("BtnPay");
  // The HUD slides out and the picker slides in; a look is paid for when it is saved.
  driver.WaitUntil([&] { return driver.Find("Variation2") != nullptr && lobby.isBuilding; }, 5);
  EXPECT_GT(lobby.tweenUITopArray[0]->AnchoredPosition().y, countersAtRest.y + 400) << "the counters are out";
  EXPECT_EQ(PlayerDataManager::Star(), 1);
  driver.WaitUntil([] { return TutorialText() == Localization::Get("Tutorial_Lobby_Main_6"); }, 5);
  driver.Tap("Variation2");
  EXPECT_TRUE(RoomWears(1, 2)) << "a tap shows the look on the room";
  driver.Tap("Variation3");
  EXPECT_TRUE(RoomWears(1, 3));
  const int coins = PlayerDataManager::Coin();
  driver.Tap("BtnSave");
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  ASSERT_TRUE(EpisodeJobManager::Find()->BuiltCount() == 1);

  // Oskel steps in, and after a moment tells his story; the build follows it, then the sofa's own dialogue.
  driver.WaitUntil([&] { return lobby.objOskel && lobby.objOskel->IsActiveSelf(); }, 5);
  ASSERT_TRUE(lobby.skeletonOskel && lobby.skeletonOskel->Current(0));
  EXPECT_EQ(lobby.skeletonOskel->Current(0)->Name(), "normal_start");
  const int oskelStory = EpisodeJobManager::Find()->GetBuildProbDialog(-2)->step;
  EXPECT_EQ(ReadDialogues(driver), std::vector<int>{oskelStory});
  EXPECT_FALSE(lobby.objOskel->IsActiveSelf());
  driver.WaitUntil([] { return BaseSpineManager::Instance()->completedBuild == "LV01_01"; }, 20);
  EXPECT_TRUE(RoomWears(1, 3));
  ReadDialogues(driver);

  // Oskel's bonus flies in and the HUD is back; the jump ahead is offered, the back key declines it, and the play
  // button's tutorial points the way on.
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupSkipLevel; }, 20);
  EXPECT_EQ(TutorialText(), "") << "no step under the offer";
  driver.Wait(0.5f);
  driver.PressBack();
  driver.WaitUntil([] { return TutorialText() == Localization::Get("Tutorial_Lobby_Main_5"); }, 20);
  driver.WaitUntil([&] { return !lobby.isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 50);
  EXPECT_EQ(lobby.tweenUITopArray[0]->AnchoredPosition(), countersAtRest);
  EXPECT_EQ(PlayerDataManager::Star(), 0) << "paid once";

  // After a restart the room is as built, and a new look for the sofa costs nothing.
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && EpisodeJobManager::Find(); }, 60);
  driver.WaitUntil([] { return TopPopup() == E_Popup::Null && Platform::EventSystem::IsEnabled(); }, 30);
  driver.Wait(1);
  EXPECT_TRUE(RoomWears(1, 3));
  EXPECT_EQ(TopPopup(), E_Popup::Null) << "the opening plays once";
  driver.Tap("BtnBuild");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupJobList; }, 5);
  driver.Wait(0.5f);
  driver.Tap("TabRedecorate");
  driver.Tap("Redecorate_1");
  driver.WaitUntil([&] { return driver.Find("Variation2") != nullptr; }, 5);
  driver.Wait(1.2f);
  driver.Tap("Variation2");
  driver.Tap("BtnSave");
  driver.WaitUntil(
      [] { return BaseSpineManager::Instance()->completedBuild == "LV01_01" && TopPopup() == E_Popup::Null; }, 20);
  driver.WaitUntil([&] { return !UIManagerLobby::Find()->isBuilding && Platform::EventSystem::IsEnabled(); }, 10);
  EXPECT_TRUE(RoomWears(1, 2));
  EXPECT_EQ(PlayerDataManager::Star(), 0);
  EXPECT_EQ(EpisodeJobManager::Find()->BuiltCount(), 1);
}

}  // namespace
