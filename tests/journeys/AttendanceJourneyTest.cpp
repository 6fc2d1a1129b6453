#include <gtest/gtest.h>

#include <functional>

#include "Backend/Database.h"
#include "Backend/InProcess.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/startup/GameStart.h"
#include "Ferrow/events/AttendanceCalendar.h"
#include "Ferrow/lobby/UIManagerLobby.h"
#include "Ferrow/lobby/reward/PopupItemReward.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/core/Clock.h"
#include "Platform/services/StoreReview.h"
#include "Platform/storage/Preferences.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/Image.h"
#include "support/platform/Driver.h"

namespace {

constexpr std::string_view kReceive = "PopupDailyEvent/Dialog/Panel/Content/Receive";

void StartWithBackend() {
  Preferences::SetInt("InitDialog", 1);
  // A player this far on has long followed the team tutorial, which the rating sheet would otherwise wait for.
  Preferences::SetInt("InitGuildDialog", 1);
  Backend::StartUnlessNamed();
  GameStart::Begin();
}

void WaitForQuietScene(Driver& driver) {
  driver.WaitUntil([] {
    const SceneControlManager* scenes = SceneControlManager::Find();
    return scenes && scenes->currentSceneType != E_SCENE::FirstLoadScene && !scenes->IsSwitching();
  });
}

PopupDailyEvent* ShownCalendar() { return dynamic_cast<PopupDailyEvent*>(PopupManager::Instance().GetCurrentPopup()); }

/// Restarts into the lobby and waits for the calendar; returns the day it offers.
int OpenCalendarAfterRestart(Driver& driver) {
  driver.Restart();
  WaitForQuietScene(driver);
  driver.WaitUntil([] { return ShownCalendar() != nullptr; }, 20);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  driver.Wait(0.6f);
  const PopupDailyEvent& calendar = *ShownCalendar();
  for (std::size_t i = 0; i < calendar.slots.size(); ++i)
    if (calendar.slots[i]->CurrentLook() == DailyEventSlot::Look::Today) return static_cast<int>(i) + 1;
  return 0;
}

/// The backend's record of the player's last claim of calendar 1, as "day/timestamp".
std::string ServerClaim(Driver& driver) {
  const auto rows = Backend::Database(driver.Folder() / "backend.db")
                        .Run("SELECT day, received_timestamp FROM game_attendance WHERE attendance_id = 1");
  return rows.empty() ? "" : rows[0][0] + "/" + rows[0][1];
}

/// Puts away each popup the lobby's chain opens after the calendar, each after `whileShown` has looked at it; returns
/// how many there were.
int PutAwayPopupsAfterTheCalendar(Driver& driver, const std::function<void(E_Popup)>& whileShown) {
  driver.WaitUntil([] { return PopupManager::Instance().IsOpendedPopup(); }, 10);
  int shown = 0;
  while (PopupManager::Instance().IsOpendedPopup() && shown < 10) {
    const Popup* top = PopupManager::Instance().GetCurrentPopup();
    const E_Popup kind = PopupManager::Instance().GetCurrentPopupType();
    ++shown;
    whileShown(kind);
    // Its buttons take taps once it has come in.
    driver.Wait(0.5f);
    if (kind == E_Popup::PopupPumbleCookie || kind == E_Popup::PopupBalloonCollect)
      driver.Tap(driver.Find("Panel/Close") ? "Panel/Close" : "Confirm");
    else
      driver.PressBack();
    driver.WaitUntil([top] { return PopupManager::Instance().GetCurrentPopup() != top; }, 5);
    driver.Step(2);
  }
  return shown;
}

/// A player far enough on for the calendar, on the next day at noon, so that half an hour later is still that day.
void StartTomorrowAtNoon(Driver& driver, int levelsCleared) {
  WaitForQuietScene(driver);
  const DateTime now = Platform::Clock::UtcNow();
  driver.MoveClock(now.Date().AddHours(36) - now);
  for (int level = 1; level <= levelsCleared; ++level) PlayerDataManager::LevelClear(level);
  PlayerDataManager::UploadUserData();
}

/// The store's rating stand-in, which a restart starts afresh, set to take the player's rating.
Platform::SimulatedStoreReview* RatingTaken() {
  Platform::SimulatedStoreReview* store = &Platform::StoreReview::Simulate();
  store->answer = Platform::ServiceOutcome::Succeeded;
  return store;
}

TEST(AttendanceJourney, ADailyStampPaysTodayReportsItOncePerDayAndAMissedDayStartsOver) {
  Driver driver(StartWithBackend);
  StartTomorrowAtNoon(driver, 50);
  driver.Step(2);

  ASSERT_EQ(OpenCalendarAfterRestart(driver), 1);
  Platform::SimulatedStoreReview* store = RatingTaken();
  const int coins = PlayerDataManager::Coin();
  driver.Tap(kReceive);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 100) << "day 1 pays at the tap";
  EXPECT_EQ(ShownCalendar()->slots[0]->CurrentLook(), DailyEventSlot::Look::Stamping);
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  // The review prompt comes once the first calendar and the popups after it are closed.
  EXPECT_EQ(store->launchCount, 0);
  PutAwayPopupsAfterTheCalendar(driver, [](E_Popup) {});
  driver.WaitUntil([store] { return store->launchCount == 1; }, 3);
  driver.Step(2);
  EXPECT_TRUE(ServerClaim(driver).starts_with("1/")) << ServerClaim(driver);

  // Later the same day: nothing is due.
  driver.MoveClock(TimeSpan::FromMinutes(30));
  driver.Restart();
  WaitForQuietScene(driver);
  driver.Wait(4);
  EXPECT_EQ(ShownCalendar(), nullptr);

  // The next day: day 2, with day 1 stamped.
  driver.MoveClock(TimeSpan::FromDays(1));
  ASSERT_EQ(OpenCalendarAfterRestart(driver), 2);
  store = &Platform::StoreReview::Simulate();
  EXPECT_EQ(ShownCalendar()->slots[0]->CurrentLook(), DailyEventSlot::Look::Stamped);
  driver.Tap(kReceive);
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  driver.Wait(2);
  EXPECT_TRUE(ServerClaim(driver).starts_with("2/")) << ServerClaim(driver);

  // Two days away: the week starts over, and the review prompt never comes again.
  driver.MoveClock(TimeSpan::FromDays(3));
  EXPECT_EQ(OpenCalendarAfterRestart(driver), 1);
  store = &Platform::StoreReview::Simulate();
  driver.Tap(kReceive);
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  driver.Wait(2);
  EXPECT_EQ(store->launchCount, 0);
}

TEST(AttendanceJourney, TheWeeksLastDayComesDownWithItsOwnBigStamp) {
  Driver driver(StartWithBackend);
  StartTomorrowAtNoon(driver, 12);
  // Six days stamped, the last of them yesterday.
  LocalUserDataManager::SetAttendanceData(1, 7, 7, Attendance::LocalDayStart(Platform::Clock::UtcNow()).AddDays(-1));
  LocalUserDataManager::SaveLocalUserData();
  driver.Step(2);

  ASSERT_EQ(OpenCalendarAfterRestart(driver), 7);
  RatingTaken();
  const PopupDailyEvent& calendar = *ShownCalendar();
  const DailyEventSlot& first = *calendar.slots[0];
  const DailyEventSlot& last = *calendar.slots[6];
  EXPECT_EQ(first.CurrentLookName(), "Stamp");
  EXPECT_EQ(first.stamp->GetSprite().Id(), "events/calendar_stamp");
  EXPECT_EQ(last.CurrentLookName(), "Today");
  driver.Tap(kReceive);
  EXPECT_EQ(last.CurrentLookName(), "Stamping_6");
  EXPECT_EQ(last.stamp->GetSprite().Id(), "events/calendar_stamp_big") << "not the plain days' stamp";
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  EXPECT_EQ(LocalUserDataManager::GetAttendanceData(1).dayCount, 1) << "the week starts again";
}

TEST(AttendanceJourney, BackAfterDaysAwayTheComebackGiftComesFirstAndThenTheCalendarStartsOver) {
  Driver driver(StartWithBackend);
  WaitForQuietScene(driver);
  const DateTime now = Platform::Clock::UtcNow();
  driver.MoveClock(now.Date().AddHours(36) - now);
  for (int level = 1; level <= 12; ++level) PlayerDataManager::LevelClear(level);
  PlayerDataManager::UploadUserData();
  driver.Step(2);
  // Today's stamp, day 1; then tomorrow's, day 2.
  for (const int day : {1, 2}) {
    ASSERT_EQ(OpenCalendarAfterRestart(driver), day);
    RatingTaken();
    driver.Tap(kReceive);
    driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
    driver.Wait(2);
    driver.MoveClock(TimeSpan::FromDays(1));
  }

  // A week and more away: the server offers the comeback gift at login.
  driver.MoveClock(TimeSpan::FromDays(8));
  const int coins = PlayerDataManager::Coin();
  driver.Restart();
  WaitForQuietScene(driver);
  driver.WaitUntil([] { return PopupManager::Instance().GetCurrentPopupType() == E_Popup::PopupComebackReward; }, 20);
  EXPECT_EQ(PlayerDataManager::Coin(), coins + 300) << "granted before the box shows it";
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  driver.Wait(1);
  auto& box = *dynamic_cast<PopupItemReward*>(PopupManager::Instance().GetCurrentPopup());
  driver.Tap("PopupItemReward/Tap");
  driver.WaitUntil([&box] { return box.maxCreateitemCnt > 0 && box.itemCreateCnt >= box.maxCreateitemCnt; }, 5);
  driver.Wait(0.5f);
  driver.Tap("PopupItemReward/Tap");

  // Then the calendar, whose streak the days away broke.
  driver.WaitUntil([] { return ShownCalendar() != nullptr; }, 20);
  driver.WaitUntil([] { return Platform::EventSystem::IsEnabled(); }, 5);
  driver.Wait(0.6f);
  EXPECT_EQ(ShownCalendar()->slots[0]->CurrentLook(), DailyEventSlot::Look::Today);
  driver.Tap(kReceive);
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  driver.Wait(2);
  EXPECT_TRUE(ServerClaim(driver).starts_with("1/")) << ServerClaim(driver);
  const auto taken =
      Backend::Database(driver.Folder() / "backend.db").Run("SELECT comeback_id FROM game_comebacks_taken");
  EXPECT_EQ(taken.size(), 1u) << "the comeback claim reached the server";
}

TEST(AttendanceJourney, TheReviewPromptWaitsUntilThePopupsAfterTheCalendarAreClosed) {
  Driver driver(StartWithBackend);
  StartTomorrowAtNoon(driver, 60);
  driver.Step(2);

  ASSERT_EQ(OpenCalendarAfterRestart(driver), 1);
  Platform::SimulatedStoreReview* store = RatingTaken();
  driver.Tap(kReceive);
  driver.WaitUntil([] { return ShownCalendar() == nullptr; }, 5);
  // The lobby's chain goes on with an offer or an event's introduction: no rating sheet over any of them.
  const int shown = PutAwayPopupsAfterTheCalendar(driver, [&](E_Popup kind) {
    // Past the calendar's second of delay.
    driver.Wait(2);
    EXPECT_EQ(store->launchCount, 0) << "the rating sheet stands over popup " << static_cast<int>(kind);
  });
  ASSERT_GT(shown, 0);
  driver.WaitUntil([store] { return store->launchCount == 1; }, 5);
}

}  // namespace
