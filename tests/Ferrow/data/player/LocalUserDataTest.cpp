/*
 * Exercises the settings record kept on the device: switches, timers, purchases and attendance,
 * held in memory by LocalUserDataManager and stored as JSON text under one preference key. Loading
 * fills the memory and applies the switches to sound and vibration, so the tests load before they
 * read or change anything. Many of them then parse the stored text separately, to tell what was
 * saved from what is merely in memory. Stored texts written by hand stand for older or damaged
 * records, and a moved clock, a restart or a killed process checks what lasts.
 */
#include "Ferrow/data/player/LocalUserDataManager.h"

#include <gmock/gmock.h>

#include <csignal>

#include "Larchway.Module.Template/scene/SceneControlManager.h"
#include "Platform/audio/Audio.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Event.h"
#include "Platform/services/Haptics.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Preferences.h"
#include "support/platform/Driver.h"

using namespace Platform;
using testing::ElementsAre;
using Local = LocalUserDataManager;

namespace {

constexpr std::string_view kBlockTimer = "CONTINUE_REWARD_AD_BLOCK_TIMER";

// Meant for literals in a form Parse accepts, as the result is dereferenced without a check.
DateTime At(std::string_view text) { return *DateTime::Parse(text); }

/// The record as the store holds it now, read afresh.
LocalUserData Stored() { return LocalUserData::FromJson(Preferences::GetString(Local::kPreferenceKey)); }

TEST(LocalUserDataTest, AFreshInstallHasEverySwitchOnButVibration) {
  Local::LoadLocalUserData();
  EXPECT_TRUE(Local::IsSFXOn() && Local::IsBGMOn() && Local::IsHintOn() && Local::IsNotificationOn() &&
              Local::isTeamChatOn());
  EXPECT_FALSE(Local::isHapticOn());
  EXPECT_FALSE(Haptics::IsEnabled());
  EXPECT_FALSE(Audio::AreSoundsMuted());
  EXPECT_EQ(Local::GetLastPurchaseShopId(), 0);
  // A timer that was not set reads as -1.
  EXPECT_EQ(Local::GetRemainTimer(kBlockTimer), -1);
  EXPECT_FALSE(Preferences::HasKey(Local::kPreferenceKey)) << "a fresh record waits for its first change";
}

TEST(LocalUserDataTest, SwitchesAreStoredAtOnceAndAppliedAtTheNextLoad) {
  Local::LoadLocalUserData();
  Local::IsSFXOn(false);
  EXPECT_TRUE(Audio::AreSoundsMuted());
  Local::isHapticOn(true);
  Local::IsHintOn(false);
  const LocalUserData stored = Stored();
  EXPECT_FALSE(stored.isSFXOn);
  EXPECT_TRUE(stored.isHapticOn);
  EXPECT_FALSE(stored.isHintOn);

  // Unmuted behind the record's back, so the mute seen next can only come from the load applying
  // the stored switch.
  Audio::SetSoundsMuted(false);
  Local::LoadLocalUserData();
  EXPECT_TRUE(Audio::AreSoundsMuted());
  EXPECT_TRUE(Haptics::IsEnabled());
}

TEST(LocalUserDataTest, AStoredRecordFromAnOlderBuildKeepsTheDefaultsOfWhatItLacks) {
  Preferences::SetString(Local::kPreferenceKey, R"({"isSFXOn":false,"purchaseHistory":[4,4,9,1,2,3,5,6,7,8,11,12]})");
  Local::LoadLocalUserData();
  EXPECT_FALSE(Local::IsSFXOn());
  EXPECT_TRUE(Local::IsBGMOn());
  // Looks at the newest three entries, 4, 4 and 9, and returns the row met twice. Of the twelve
  // stored entries the first ten are kept, so 8 is the last and 11 and 12 are dropped.
  EXPECT_EQ(Local::GetDuplicatedShopId(3), 4);
  EXPECT_EQ(Local::localUserData->purchaseHistory.slots.back(), 8) << "ten slots are kept";
}

TEST(LocalUserDataTest, AnUnreadableRecordIsSetAsideAndAFreshOneBegun) {
  // The text lacks its closing brace and has a word where a switch belongs. It must be copied to
  // the other key before a change overwrites the record.
  Preferences::SetString(Local::kPreferenceKey, R"({"isSFXOn":"loud")");
  Local::LoadLocalUserData();
  EXPECT_TRUE(Local::IsSFXOn());
  EXPECT_EQ(Preferences::GetString(Local::kUnreadableKey), R"({"isSFXOn":"loud")");
  Local::IsHintOn(false);
  EXPECT_FALSE(Stored().isHintOn);
  EXPECT_EQ(Preferences::GetString(Local::kUnreadableKey), R"({"isSFXOn":"loud")") << "the old text is kept";
}

TEST(LocalUserDataTest, TimersRunStrictlyInsideTheirSpanAndSurviveARestartWithTheClockMoved) {
  Driver driver([] { Local::LoadLocalUserData(); });
  const std::string key(kBlockTimer);
  Clock::Set(At("2025-05-01 10:00:00"));
  // With one time given, it is the end, and the timer starts now. Both ends are excluded, so it
  // runs only from the next second on, when 3599 of its 3600 seconds are left.
  Local::SetTimer(key, At("2025-05-01 11:00:00"));
  EXPECT_FALSE(Local::IsTimerRunning(key)) << "its start is now";
  driver.MoveClock(TimeSpan::FromSeconds(1));
  EXPECT_TRUE(Local::IsTimerRunning(key));

  driver.Restart();
  EXPECT_TRUE(Local::IsTimerRunning(key));
  // The wall clock moves on with the frames, so the seconds left are a fraction short of whole.
  EXPECT_NEAR(Local::GetRemainTimer(key), 3599, 0.5);
  Local::SetTimer(key, At("2025-05-01 10:30:00"));
  EXPECT_NEAR(Local::GetRemainTimer(key), 3599, 0.5) << "a running timer is never shortened";

  // The clock now reads 12:00:01, which is 3601 seconds past the end at 11:00.
  driver.MoveClock(TimeSpan::FromHours(2));
  driver.Restart();
  EXPECT_FALSE(Local::IsTimerRunning(key));
  EXPECT_NEAR(Local::GetRemainTimer(key), -3601, 0.5) << "an ended timer stays, counting below zero";
  // With two times given, the first is the start and the second the end. The remaining time counts
  // to the end even before the start: from 12:00:01 to 12:40 is 2399 seconds.
  Local::SetTimer(key, At("2025-05-01 12:30:00"), At("2025-05-01 12:40:00"));
  EXPECT_EQ(Local::localUserData->localTimerList.size(), 1U);
  EXPECT_EQ(Local::localUserData->localTimerList[0].startTimestamp,
            static_cast<int>(At("2025-05-01 12:30:00").ToUnixSeconds()))
      << "an ended timer is replaced";
  EXPECT_NEAR(Local::GetRemainTimer(key), 40 * 60 - 1, 0.5);
}

TEST(LocalUserDataTest, PurchasesAreCountedPerRowAndRememberedNewestFirst) {
  Clock::Set(At("2025-05-01 17:05:00"));
  Local::LoadLocalUserData();
  Local::IncreaseShopPurchaseCount(7);
  EXPECT_EQ(Local::GetDuplicatedShopId(3), 0) << "two empty slots are row 0 met twice, which means none";
  Local::IncreaseShopPurchaseCount(9);
  Local::IncreaseShopPurchaseCount(7);
  // The history is now 7, 9, 7. Among the newest three, 7 occurs twice; among the newest two
  // nothing repeats, which gives 0.
  EXPECT_EQ(Local::GetDuplicatedShopId(3), 7);
  EXPECT_EQ(Local::GetDuplicatedShopId(2), 0);
  EXPECT_EQ(Local::GetLastPurchaseShopId(), 7);
  ASSERT_TRUE(Local::GetShopPurchaseData(7).has_value());
  EXPECT_EQ(Local::GetShopPurchaseData(7)->purchaseCount, 2);
  // 17:05 UTC is 10:05 in Pacific daylight time.
  EXPECT_EQ(Local::GetShopPurchaseData(7)->purchaseDatetime, "05/01/2025 10:05") << "on the Pacific clock";
  EXPECT_FALSE(Local::GetShopPurchaseData(8).has_value());

  const LocalUserData stored = Stored();
  EXPECT_THAT(std::vector<int>(stored.purchaseHistory.slots.begin(), stored.purchaseHistory.slots.begin() + 4),
              ElementsAre(7, 9, 7, 0))
      << "the history is stored with the purchase that made it";

  Local::UpdateShopPurchaseData(9, 5);
  // Row 9 is second in the list because it was first bought after 7; buying 7 again raised its
  // count and added no row.
  EXPECT_EQ(Stored().localPurchaseList[1].purchaseCount, 5);
}

TEST(LocalUserDataTest, AChangeSurvivesTheProgramBeingKilledRightAfterIt) {
  // The killed child must write where this process reads.
  DataFolder::Path();
  const auto changeAndDie = [] {
    Local::LoadLocalUserData();
    Local::IncreaseShopPurchaseCount(7);
    Local::IsHintOn(false);
    // SIGKILL cannot be caught, so no exit handler or destructor gets to save anything. What the
    // parent reads afterwards must have been written by the calls themselves.
    raise(SIGKILL);
  };
  EXPECT_EXIT(changeAndDie(), testing::KilledBySignal(SIGKILL), "");
  Local::LoadLocalUserData();
  EXPECT_EQ(Local::GetShopPurchaseData(7).value_or(LocalPurchaseData{}).purchaseCount, 1);
  EXPECT_FALSE(Local::IsHintOn());
}

TEST(LocalUserDataTest, TheOldSingleCalendarMovesIntoCalendarOneOnce) {
  Clock::Set(At("2025-05-01 10:00:00"));
  Preferences::SetString(Local::kPreferenceKey, R"({"attendanceDayCount":4,"lastAttendanceTimestamp":1745000000})");
  Local::LoadLocalUserData();

  // Asking for a calendar without a record yields day 1 as a default and adds no row, as the list
  // size of 1 at the end confirms.
  const LocalAttendanceState unknown = Local::GetAttendanceData(7);
  EXPECT_EQ(unknown.dayCount, 1);
  EXPECT_EQ(unknown.totalDayCount, 1);
  EXPECT_EQ(unknown.lastAttendance, Clock::LocalNow().Date().AddDays(-1)) << "never claimed counts as yesterday";

  const LocalAttendanceState moved = Local::GetAttendanceData(1);
  EXPECT_EQ(moved.dayCount, 4);
  // The old record had a single count, so it serves as both the day and the total. Its timestamp
  // is then cleared in the store, which keeps the move from overwriting later attendance.
  EXPECT_EQ(moved.totalDayCount, 4);
  EXPECT_EQ(moved.lastAttendance, DateTime::FromUnixSeconds(1745000000));
  EXPECT_EQ(Stored().lastAttendanceTimestamp, 0);

  Local::SetAttendanceData(1, 6, 9, At("2025-05-01 09:00:00"));
  EXPECT_EQ(Local::GetAttendanceData(1).dayCount, 6) << "the move happens once";
  EXPECT_EQ(Stored().localAttendanceList.size(), 1U);
}

TEST(LocalUserDataTest, SwitchingMusicOnStartsTheTuneOfTheScene) {
  Local::LoadLocalUserData();
  SceneControlManager::Instance().currentSceneType = E_SCENE::Lobby;
  std::vector<std::string> played;
  const Subscription listening = Audio::OnPlayed().Subscribe([&](std::string_view id) { played.emplace_back(id); });
  Local::IsBGMOn(true);
  EXPECT_TRUE(played.empty()) << "it was on already";
  Local::IsBGMOn(false);
  EXPECT_FALSE(Audio::IsMusicEnabled());
  // Off and on again in the lobby plays its tune, the only one expected. The same two calls in
  // FirstLoadScene play nothing.
  Local::IsBGMOn(true);
  SceneControlManager::Instance().currentSceneType = E_SCENE::FirstLoadScene;
  Local::IsBGMOn(false);
  Local::IsBGMOn(true);
  EXPECT_THAT(played, ElementsAre("BGM_LOBBY"));
  // The listener writes to a local vector, so it has to be cancelled before the test returns.
  listening.Cancel();
}

}  // namespace
