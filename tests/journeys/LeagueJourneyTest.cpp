#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/ButtonLeague.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Ferrow/events/PopupLeagueRank.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/core/Time.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "journeys/HandPlayer.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

bool IsShowing(E_SCENE scene) {
  const SceneControlManager* scenes = SceneControlManager::Find();
  return scenes && scenes->currentSceneType == scene && !scenes->IsSwitching();
}

/// Whether a tap on the control would reach it now.
bool Reaches(Driver& driver, std::string_view name) {
  const Node* control = driver.Find(name);
  if (!control || !Platform::EventSystem::IsEnabled()) return false;
  const Node* hit = Platform::EventSystem::Raycast(driver.PointOf(name));
  return hit && hit->IsWithin(*control);
}

E_Popup TopPopup() { return PopupManager::Instance().GetCurrentPopupType(); }

/// Past the last level, with every prop of the last episode built, and the team page met on the way.
void FinishTheStory() {
  // Otherwise the team tutorial, due since the team level, starts as the lobby's popups end at the league invitation.
  Preferences::SetInt("InitGuildDialog", 1);
  const SpecDataManager& spec = SpecDataManager::Instance();
  UserData& record = PlayerDataManager::LiveRecord();
  record.gid = spec.GetVersionSpec()->max_level + 1;
  record.nickname = "Robin";
  const int last = spec.GetVersionSpec()->max_episode;
  record.episode_id = last;
  for (const SpecEpisodeJobData& job : spec.GetEpisodeJobSpecList(last)) {
    auto row = std::make_shared<UserEpisodeData>();
    row->episode_id = last;
    row->prop_id = job.prob_id;
    row->build_state = 1;
    PlayerDataManager::GetEpisodeListData().push_back(row);
  }
  PlayerDataManager::UploadUserData();
}

/// Answers the lobby's opening popups until `wanted` is on top.
void WaitForPopupPast(Driver& driver, E_Popup wanted) {
  for (int tries = 0; tries < 40 && TopPopup() != wanted; ++tries) {
    driver.Wait(1);
    if (TopPopup() == wanted) break;
    if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
      calendar->OnClickReceive();
      driver.Wait(3);
    } else if (TopPopup() != E_Popup::Null) {
      driver.PressBack();
    }
  }
  ASSERT_EQ(TopPopup(), wanted);
  driver.Wait(0.5f);
}

TEST(LeagueJourney, PastTheStoryThePlayerEntersPlaysARoundForTiarasAndTheSeasonsEndPaysOnce) {
  Driver driver(StartWithBackend);
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) || IsShowing(E_SCENE::Lobby); });
  FinishTheStory();
  driver.Step(2);
  driver.Restart();
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  ASSERT_TRUE(PlayerDataManager::IsLeagueEnterable());

  // The lobby invites the player in; its button leads to the league's door.
  WaitForPopupPast(driver, E_Popup::PopupLeagueStart);
  EXPECT_FALSE(driver.Find("PlayTiara")) << "the play button wears no tiara outside the league";
  driver.Tap("Go");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupLeagueEnter; }, 10);
  driver.Wait(0.5f);
  driver.Tap("Enter");
  driver.WaitUntil([] { return PlayerDataManager::IsLeagueEnter() && TopPopup() == E_Popup::Null; }, 20);
  const auto league = PlayerDataManager::rankedEvents->leagueEventData;
  ASSERT_TRUE(league);
  EXPECT_GE(league->group_id, 1);
  EXPECT_EQ(PlayerDataManager::LeagueLevel(), 1);
  UIManagerLobby& lobby = *UIManagerLobby::Find();
  ASSERT_TRUE(lobby.btnLeague);
  EXPECT_TRUE(lobby.btnLeague->objRank->IsActiveSelf()) << "the button shows the rank and the countdown";
  EXPECT_TRUE(driver.Find("PlayTiara")) << "a league round pays tiaras, and its button says so";

  // A league round: no star, and tiaras by the round's difficulty.
  const int stars = PlayerDataManager::Star();
  driver.WaitUntil([&] { return Reaches(driver, "ButtonPlay/Play"); }, 20);
  driver.Tap("ButtonPlay/Play");
  driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 10);
  driver.Wait(0.5f);
  driver.Tap("Start");
  driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 30);
  HandPlayer hand(driver);
  hand.PlayWhileTheBoardTakesMoves();
  const bool won = Pebblegrid::InGameManager::Instance().isSuccess;
  if (won) {
    driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
    driver.Tap("ButtonRow/Continue");
  } else {
    // A lost round: the continue offer and the retry offer are turned down,
    // back to the lobby.
    for (int presses = 0; presses < 10 && !IsShowing(E_SCENE::Lobby); ++presses) {
      driver.Wait(2);
      if (TopPopup() != E_Popup::Null) driver.PressBack();
    }
  }
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 120);
  const auto& kept = PlayerDataManager::rankedEvents->leagueEventData;
  ASSERT_TRUE(kept);
  EXPECT_EQ(PlayerDataManager::Star(), stars) << "a league round gives no star";
  if (won) {
    EXPECT_TRUE(kept->tiara == 1 || kept->tiara == 3 || kept->tiara == 5) << kept->tiara;
    EXPECT_EQ(PlayerDataManager::LeagueLevel(), 2);
  } else {
    EXPECT_EQ(kept->tiara, 0) << "a lost round gives no tiara";
    EXPECT_EQ(PlayerDataManager::LeagueLevel(), 1);
  }

  // The season ends; the next lobby shows the final group, and its claim pays
  // once and retires the season.
  driver.Wait(3);
  driver.MoveClock(TimeSpan::FromDays(8));
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  WaitForPopupPast(driver, E_Popup::PopupLeagueRank);
  auto& result = dynamic_cast<PopupLeagueRank&>(*PopupManager::Instance().GetCurrentPopup());
  EXPECT_TRUE(result.isContentsEnd);
  EXPECT_GT(result.myRankIdx, 0);
  const int coins = PlayerDataManager::Coin();
  driver.Tap("Bottom");
  driver.WaitUntil([] { return !PlayerDataManager::rankedEvents->RewardAbleLeagueEventData; }, 20);
  driver.Wait(4);
  // The first ten places pay coins among their rewards; from the sixteenth
  // there is none.
  if (result.myRankIdx <= 10) EXPECT_GT(PlayerDataManager::Coin(), coins) << "a rewarded rank pays";
  if (result.myRankIdx > 15) EXPECT_EQ(PlayerDataManager::Coin(), coins);
  EXPECT_FALSE(PlayerDataManager::rankedEvents->leagueEventData) << "the season is retired";
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  driver.Wait(5);
  EXPECT_NE(TopPopup(), E_Popup::PopupLeagueRank) << "a claimed season does not come back";
}

}  // namespace
