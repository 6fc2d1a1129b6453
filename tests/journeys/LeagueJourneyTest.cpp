#include <fmt/format.h>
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
#include "Platform/scene/Node.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "journeys/HandPlayer.h"
#include "journeys/Holdings.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  Preferences::SetInt("InitDialog", 1);
  // The team tutorial, which a player past the story would have seen long ago, is not this journey's.
  Preferences::SetInt("InitGuildDialog", 1);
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

/// Puts away a popup of the lobby that the league has nothing to do with: the daily calendar is taken, the cookie and
/// balloon weeks' word is closed by its button, anything else by Back.
void PutAway(Driver& driver) {
  if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
    calendar->OnClickReceive();
    driver.Wait(3);
    return;
  }
  if (TopPopup() == E_Popup::PopupPumbleCookie || TopPopup() == E_Popup::PopupBalloonCollect) {
    driver.Wait(0.5f);
    for (const char* close : {"Panel/Close", "Confirm"})
      if (Reaches(driver, close)) {
        driver.Tap(close);
        return;
      }
    return;
  }
  driver.PressBack();
}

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
    if (TopPopup() != E_Popup::Null) PutAway(driver);
  }
  ASSERT_EQ(TopPopup(), wanted);
  driver.Wait(0.5f);
}

TEST(LeagueJourney, PastTheStoryThePlayerEntersWinsARoundForTiarasAndTheSeasonsEndPaysOnceIntoTheNextSeason) {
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

  // League rounds: no star, and tiaras by the round's difficulty. A lost round pays nothing and the same league level
  // comes again; the player plays until one is won.
  const int stars = PlayerDataManager::Star();
  bool won = false;
  for (int round = 0; round < 4 && !won; ++round) {
    SCOPED_TRACE(round);
    // After a lost round the lobby may offer the level again by itself.
    for (int tries = 0; tries < 30 && TopPopup() != E_Popup::PopupGameStart && !Reaches(driver, "ButtonPlay/Play");
         ++tries) {
      driver.Wait(1);
      if (TopPopup() != E_Popup::Null && TopPopup() != E_Popup::PopupGameStart) PutAway(driver);
    }
    if (TopPopup() != E_Popup::PopupGameStart) {
      ASSERT_TRUE(Reaches(driver, "ButtonPlay/Play")) << "popup " << static_cast<int>(TopPopup());
      driver.Tap("ButtonPlay/Play");
    }
    driver.WaitUntil([] { return TopPopup() == E_Popup::PopupGameStart; }, 10);
    driver.Wait(0.5f);
    driver.Tap("Start");
    driver.WaitUntil([] { return IsShowing(E_SCENE::Game) && Pebblegrid::InGameManager::Find(); }, 30);
    HandPlayer hand(driver);
    hand.PlayWhileTheBoardTakesMoves();
    won = Pebblegrid::InGameManager::Instance().isSuccess;
    if (won) {
      driver.WaitUntil([&] { return driver.Find("ButtonRow/Continue") != nullptr; }, 60);
      driver.Tap("ButtonRow/Continue");
    } else {
      // The continue offer and the retry offer are turned down, back to the lobby.
      for (int presses = 0; presses < 10 && !IsShowing(E_SCENE::Lobby); ++presses) {
        driver.Wait(2);
        if (TopPopup() != E_Popup::Null) driver.PressBack();
      }
    }
    driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby); }, 120);
    const auto& kept = PlayerDataManager::rankedEvents->leagueEventData;
    ASSERT_TRUE(kept);
    EXPECT_EQ(PlayerDataManager::Star(), stars) << "a league round gives no star";
    if (!won) {
      EXPECT_EQ(kept->tiara, 0) << "a lost round gives no tiara";
      EXPECT_EQ(PlayerDataManager::LeagueLevel(), 1);
    }
  }
  ASSERT_TRUE(won) << "the hand player won none of four rounds";
  const int tiara = PlayerDataManager::rankedEvents->leagueEventData->tiara;
  EXPECT_TRUE(tiara == 1 || tiara == 3 || tiara == 5) << tiara;
  EXPECT_EQ(PlayerDataManager::LeagueLevel(), 2);
  const int firstSeason = league->league_id;

  // The season ends. The next lobby shows the final group, and the next season invites the player in; whichever
  // comes first, the claim pays the rank's row once and retires only the ended season, and the player enters the
  // next one, where the tiaras start again.
  driver.Wait(3);
  driver.MoveClock(TimeSpan::FromDays(8));
  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  int finalRank = 0;
  bool claimed = false;
  const auto isInNextSeason = [&] {
    const auto& now = PlayerDataManager::rankedEvents->leagueEventData;
    return PlayerDataManager::IsLeagueEnter() && now && now->league_id != firstSeason;
  };
  for (int tries = 0; tries < 60 && !(claimed && isInNextSeason() && TopPopup() == E_Popup::Null); ++tries) {
    driver.Wait(1);
    switch (TopPopup()) {
      case E_Popup::PopupLeagueRank: {
        auto& result = dynamic_cast<PopupLeagueRank&>(*PopupManager::Instance().GetCurrentPopup());
        ASSERT_FALSE(claimed) << "a claimed season does not come back";
        ASSERT_TRUE(result.isContentsEnd);
        finalRank = result.myRankIdx;
        ASSERT_GT(finalRank, 0);
        const std::vector<SpecReward> pay =
            SpecDataManager::Instance().GetRankingEventReward(RankingEvent::League, finalRank);
        const Holdings before(pay);
        driver.Wait(0.5f);
        // The lobby's opening popups go on meanwhile, and the day's calendar may come up over the result: it is put
        // away first, and the result comes back on top.
        if (TopPopup() != E_Popup::PopupLeagueRank) break;
        driver.Tap("Bottom");
        driver.WaitUntil([] { return !PlayerDataManager::rankedEvents->RewardAbleLeagueEventData; }, 20);
        driver.Wait(1);
        EXPECT_TRUE(before.GainedExactly(pay)) << "rank " << finalRank;
        claimed = true;
        break;
      }
      case E_Popup::PopupLeagueStart: driver.Tap("Go"); break;
      case E_Popup::PopupLeagueEnter:
        driver.Wait(0.5f);
        driver.Tap("Enter");
        driver.WaitUntil([] { return PlayerDataManager::IsLeagueEnter() && TopPopup() == E_Popup::Null; }, 20);
        break;
      case E_Popup::Null:
        // Once the result is claimed the lobby's league button invites the player into the next season.
        if (claimed && !isInNextSeason() && Reaches(driver, "ButtonLeague")) driver.Tap("ButtonLeague");
        break;
      default: PutAway(driver);
    }
  }
  ASSERT_TRUE(claimed) << "the ended season's result never showed";
  ASSERT_TRUE(isInNextSeason()) << "the next season did not start";
  EXPECT_EQ(PlayerDataManager::rankedEvents->leagueEventData->tiara, 0);
  EXPECT_TRUE(UIManagerLobby::Find()->btnLeague->objRank->IsActiveSelf());
  RecordProperty("league", fmt::format("round tiaras {}, final rank {}", tiara, finalRank));

  driver.Restart();
  driver.WaitUntil([] { return IsShowing(E_SCENE::Lobby) && UIManagerLobby::Find(); }, 60);
  driver.Wait(5);
  EXPECT_NE(TopPopup(), E_Popup::PopupLeagueRank) << "a claimed season does not come back";
  EXPECT_TRUE(isInNextSeason()) << "the entered season outlives a restart";
}

}  // namespace
