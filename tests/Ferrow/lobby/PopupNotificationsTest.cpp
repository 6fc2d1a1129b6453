/*
 * Checks when the notifications prompt may open and what the player's answer leads to. The first
 * two tests ask the static questions directly, on a set clock and with a simulated push service,
 * without opening a popup. The third opens the real popup through the driver and records its
 * callbacks in an Answers. The order of the steps matters: asking at the splash uses up the
 * permission to open for a week, and the simulated service keeps its state from step to step.
 */
#include <gmock/gmock.h>

#include "Ferrow/common/PopupCatalogue.h"
#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/lobby/popups/PopupNotifications.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Larchway.Module.Template/popup/PopupManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Event.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Preferences.h"
#include "support/platform/Driver.h"

namespace {

using Platform::PushAuthorization;

/// Local noon of a day, so that midnights fall where the calendar says.
void SetDay(int year, int month, int day) {
  // A fixed zone keeps the dates the same on every machine, whatever its own zone is.
  Clock::SetZone(TimeZone::Fixed(TimeSpan::FromHours(0)));
  Clock::Set(DateTime(year, month, day, 12, 0, 0));
}

TEST(PopupNotifications, StartUpAsksOnlyAnUndecidedPlayerAfterTheFirstSessionAndThenWeekly) {
  SimulatedPushService& push = PushNotifications::Simulate();
  SetDay(2024, 5, 1);
  AppEventDataManager::Data().total_session_count = 0;
  EXPECT_FALSE(PopupNotifications::IsOpenableAtSplash()) << "never in the first session";

  AppEventDataManager::Data().total_session_count = 3;
  EXPECT_TRUE(PopupNotifications::IsOpenableAtSplash()) << "at a later launch";
  // The yes just above was itself recorded, so the same question now gets a no although no popup
  // was opened.
  EXPECT_FALSE(PopupNotifications::IsOpenableAtSplash()) << "once";
  SetDay(2024, 5, 7);
  EXPECT_FALSE(PopupNotifications::IsOpenableAtSplash()) << "six days on";
  SetDay(2024, 5, 8);
  EXPECT_TRUE(PopupNotifications::IsOpenableAtSplash()) << "a week on";

  // This is 24 days after the last yes, so the weekly limit has run out and a no can come from the
  // player's decision alone.
  SetDay(2024, 6, 1);
  for (const PushAuthorization decided : {PushAuthorization::Authorized, PushAuthorization::Denied}) {
    push.permission = decided;
    EXPECT_FALSE(PopupNotifications::IsOpenableAtSplash()) << static_cast<int>(decided);
  }
}

TEST(PopupNotifications, TheLivesPopupAsksAtMostOnceADayAndNeverAnAllowingPlayer) {
  SimulatedPushService& push = PushNotifications::Simulate();
  SetDay(2024, 5, 31);
  EXPECT_TRUE(PopupNotifications::IsOpenableAtPopupMoreLives()) << "never opened";
  // Written by the test, because this question, unlike the splash one, does not record a yes by
  // itself.
  Preferences::SetInt(PopupNotifications::kOpenDateKey,
                      Modules::GameUtils::ConvertToTimestamp(Clock::LocalNow().Date()));
  EXPECT_FALSE(PopupNotifications::IsOpenableAtPopupMoreLives()) << "opened today";
  // The day of the month falls from 31 to 1 here, so comparing day numbers alone would give the
  // wrong answer.
  SetDay(2024, 6, 1);
  EXPECT_TRUE(PopupNotifications::IsOpenableAtPopupMoreLives()) << "the next day, in the next month";
  // The date still allows the popup, as the line above has shown, so the refusal comes from the
  // permission.
  push.permission = PushAuthorization::Authorized;
  EXPECT_FALSE(PopupNotifications::IsOpenableAtPopupMoreLives());
}

struct Answers {
  // A list, so that the number of close calls is checked along with the value passed.
  std::vector<bool> closes;
  int rewards = 0;
  int noRewards = 0;
};

// The callbacks hold `answers` by reference, so it must outlive the popup. Without a reward an
// empty Action is passed.
PopupNotifications& OpenPrompt(Answers& answers, bool withReward) {
  auto& prompt = *PopupManager::Instance().Open<PopupNotifications>(E_Popup::PopupNotifications);
  prompt.Init(
      PopupNotificationsType::Heart, [&answers](bool allowed) { answers.closes.push_back(allowed); },
      withReward ? Action([&answers] { ++answers.rewards; }) : Action(), [&answers] { ++answers.noRewards; });
  return prompt;
}

TEST(PopupNotifications, AllowingAsksTheSystemAndRewardsAYesWhileDecliningOnlyCloses) {
  Driver driver(LoadPopupCatalogue);
  SimulatedPushService& push = PushNotifications::Simulate();

  Answers declined;
  PopupNotifications& prompt = OpenPrompt(declined, true);
  EXPECT_EQ(prompt.PopupName(), "PopupPush_life");
  driver.Wait(0.5f);
  driver.Tap("Later");
  EXPECT_THAT(declined.closes, testing::ElementsAre(false));
  EXPECT_EQ(declined.noRewards, 1);
  EXPECT_EQ(declined.rewards, 0);
  // Declining here leaves the system's own prompt unused.
  EXPECT_EQ(push.promptCount, 0);
  driver.Wait(0.5f);
  EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);

  for (const auto& [answer, rewarded] : std::vector<std::pair<PushAuthorization, bool>>{
           {PushAuthorization::Denied, false}, {PushAuthorization::Authorized, true}}) {
    // Each pass needs an undecided player again, since the previous answer has settled the
    // permission.
    push.permission = PushAuthorization::NotDetermined;
    push.answer = answer;
    Answers answers;
    OpenPrompt(answers, true);
    driver.Wait(0.5f);
    driver.Tap("Agree");
    driver.Wait(0.5f);
    EXPECT_THAT(answers.closes, testing::ElementsAre(rewarded));
    EXPECT_EQ(answers.rewards, rewarded ? 1 : 0);
    // A player who agrees but is then refused by the system gets neither callback: no reward, and
    // no report of going without one.
    EXPECT_EQ(answers.noRewards, 0);
    EXPECT_EQ(PopupManager::Instance().GetCurrentPopupType(), E_Popup::Null);
  }

  // Without a reward of its own, a yes leaves the lobby to grant it.
  PlayerDataManager::state->isShowNotification = false;
  // The simulated answer is still Authorized from the last pass of the loop, so agreeing ends in a
  // yes here too.
  push.permission = PushAuthorization::NotDetermined;
  Answers answers;
  OpenPrompt(answers, false);
  driver.Wait(0.5f);
  driver.Tap("Agree");
  driver.Wait(0.5f);
  EXPECT_TRUE(PlayerDataManager::state->isShowNotification);
}

}  // namespace
