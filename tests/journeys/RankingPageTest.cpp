#include <gtest/gtest.h>

#include "Backend/InProcess.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/events/MNRanking.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/events/RankingSlot.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Time.h"
#include "Platform/device/Screen.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "support/platform/Driver.h"

namespace {

void StartWithBackend() {
  Preferences::SetInt("InitDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void WaitForQuietScene(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

void WaitForLobby(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType == E_SCENE::Lobby && !scenes->IsSwitching() && UIManagerLobby::Find();
  });
}

/// The player's row of the cached board; the board must hold it.
const RankInfo& MyRow() {
  const auto& list = PlayerDataManager::state->globalRank->globalRankingInfo->ranking_list;
  return list.at(static_cast<std::size_t>(PlayerDataManager::state->myRankIdx - 1));
}

bool PinnedShows() {
  const MNRanking* page = MNRanking::Find();
  return page && page->myRank && page->myRank->GetNode().IsActiveInHierarchy();
}

TEST(RankingPage, ShowsTheBoardPinsTheOwnRowOutOfViewAndFetchesAgainOnlyWhenDue) {
  Driver driver(StartWithBackend);
  // A new player starts in the first level.
  WaitForQuietScene(driver);
  for (int won = 1; won < 10; ++won) PlayerDataManager::LevelClear(won);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Restart();
  Platform::StoreReview::Simulate().answer = Platform::ServiceOutcome::Succeeded;
  WaitForLobby(driver);
  // The day's calendar gift is taken first.
  driver.Wait(2);
  if (auto* calendar = dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup())) {
    calendar->OnClickReceive();
    driver.WaitUntil([] { return !PopupManager::Instance().IsOpendedPopup(); }, 10);
    driver.Wait(2);
    driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 10);
  }

  // Below the team level the board comes with the first lobby after the login.
  driver.Tap("TabRanking");
  MNRanking* page = nullptr;
  driver.WaitUntil([&page] {
    page = MNRanking::Find();
    return page && page->isInitEnd && page->dynamicContent && !page->dynamicContent->Items().empty() &&
           PlayerDataManager::state->myRankIdx > 0;
  });
  EXPECT_EQ(UIManagerLobby::Find()->mnScroll->CurrentTabIndex(), ScrollManager::kRankingTab);
  EXPECT_EQ(MyRow().score, 9) << "the server counts the levels behind the one to play";
  EXPECT_EQ(MyRow().uid, PlayerDataManager::UserID());
  const int place = PlayerDataManager::state->myRankIdx;
  ASSERT_GT(place, 7) << "rivals who set out ahead stand above a new player";

  // From the top of the board the own row is out of view, and the pinned copy stands in for it.
  driver.Wait(0.5f);
  EXPECT_TRUE(PinnedShows());
  // While the game runs, the screen is turned or its window resized to a phone's, a squat and a long shape: the list
  // is wider at the squat one and taller at the long one. Its rows and the pinned row are as wide as the list at each,
  // as in a game started at that size, and the rows still run on past the list's foot.
  const Vec2i phone = Screen::Size();
  const RankingDynamicContentPanel& list = *page->dynamicContent;
  for (const Vec2i& size : {Vec2i{540, 960}, Vec2i{768, 1024}, Vec2i{1080, 2400}}) {
    SCOPED_TRACE(fmt::format("at {}x{}", size.x, size.y));
    Screen::SetSize(size);
    driver.WaitUntil([&] { return std::abs(list.RT->ScreenRect().width - size.x * 0.9f) < size.x * 0.1f; }, 5);
    driver.Step(2);
    const float wide = list.RT->ScreenRect().width;
    for (const DynamicContent<int>* row : list.Items())
      EXPECT_NEAR(row->RT().ScreenRect().width, wide, 1) << "row " << row->Index();
    EXPECT_NEAR(page->myRank->GetNode().Get<RectTransform>()->ScreenRect().width, wide, 4);
    const DynamicContentBase& last = *list.Items().back();
    EXPECT_TRUE(last.Index() == list.maxCnt - 1 || !list.IsItemNowShowing(last)) << "the rows end inside the list";
  }
  Screen::SetSize(phone);
  driver.Step(2);
  const Vec2 middle = driver.PointOf("RankingPlayersList");
  const float pixels = page->dynamicContent->RT->ScreenRect().height / page->dynamicContent->RT->Height();
  for (int drag = 0; drag < 80 && !page->dynamicContent->FindItem(place - 1); ++drag) {
    driver.Drag(middle - Vec2(0, 150 * pixels), middle + Vec2(0, 150 * pixels), 10);
    driver.Wait(0.2f);
  }
  ASSERT_TRUE(page->dynamicContent->FindItem(place - 1)) << "place " << place;
  driver.Wait(0.3f);
  EXPECT_FALSE(PinnedShows()) << "the list's own row shows the player";

  // The scroll buttons take the list to its last row and back to its first.
  const int last = page->dynamicContent->maxCnt - 1;
  ASSERT_GT(last, place);
  driver.Tap("RankingScrollDown");
  driver.WaitUntil([&] { return page->dynamicContent->FindItem(last); }, 5);
  driver.Tap("RankingScrollUp");
  driver.WaitUntil([&] { return page->dynamicContent->FindItem(0); }, 5);
  driver.WaitUntil(PinnedShows, 5);

  // Levels won since then reach the board only with the next fetch, which is due after the refresh period.
  for (int won = 10; won < 15; ++won) PlayerDataManager::LevelClear(won);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  driver.Tap("TabHome");
  driver.Wait(0.5f);
  driver.Tap("TabRanking");
  driver.Wait(1);
  EXPECT_EQ(MyRow().score, 9) << "turning back to the page does not fetch before the period is over";

  Time::SetScale(20);
  driver.WaitUntil([] { return MNTimer::Instance().isRankRefresh; }, 60);
  Time::SetScale(1);
  driver.Tap("TabHome");
  driver.Wait(0.5f);
  driver.Tap("TabRanking");
  driver.WaitUntil([] { return PlayerDataManager::state->myRankIdx > 0 && MyRow().score == 14; });
  EXPECT_FALSE(MNTimer::Instance().isRankRefresh);
  EXPECT_FALSE(MNRanking::Find()->pnLoading->IsActiveSelf()) << "the cover goes once the board is in";
}

}  // namespace
