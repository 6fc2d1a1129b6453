/*
 * Checks which reminders are scheduled when the game goes to the background, using a set clock and
 * a simulated notification centre. A typical test sets up the manager, drops the focus or calls
 * OnBackground() directly, and then finds the scheduled entries by their data string. Its first
 * digit tells the kinds apart: 1 for the daily reminders, 2 for full lives, 5 for the season pass.
 * Ids come from a counter saved in the preferences, so tests that check ids set that counter
 * first. Two tests cover the way back, where the opened notification is reported once and the
 * leftovers are cleared.
 */
#include "Ferrow/services/notifications/NotificationRegisterer.h"

#include <climits>

#include <gmock/gmock.h>

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Platform/core/Clock.h"
#include "Platform/device/Application.h"
#include "Platform/services/LocalNotifications.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Preferences.h"

using namespace NotificationWrapper;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// GoogleTest builds a new fixture for each test, so each one begins with its own call to
// Simulate(). The manager is a singleton that still needs StartAt() before leaving the game
// schedules anything.
struct NotificationRegistererTest : testing::Test {
  /// Sets the clock, then sets the notifications up as the game does, with the counter as saved.
  void StartAt(DateTime localNow, int savedCounter = 0) {
    Clock::Set(localNow);
    Preferences::SetInt("NOTIFICATION_ID_INC", savedCounter);
    NotificationsManager::Instance().Initialize("device-1", "push-app", std::make_unique<NotificationRegisterer>(),
                                                {GameNotificationChannel("game_channel_0", "Game", "Reminders")});
  }

  /// What is scheduled, by data, in the order it was scheduled.
  std::vector<std::string> ScheduledData(std::string_view prefix = {}) const {
    std::vector<std::string> data;
    // An empty prefix matches every string, so the default lists everything, while "5" finds "51"
    // as well as "521".
    for (const LocalNotification& notification : centre.scheduled)
      if (notification.data.starts_with(prefix)) data.push_back(notification.data);
    return data;
  }

  const LocalNotification& WithData(std::string_view data) const {
    // The result refers to an element of centre.scheduled, so it must not be used after that list
    // is cleared or the entry is removed. Throwing makes a missing reminder fail the test with its
    // data in the message.
    for (const LocalNotification& notification : centre.scheduled)
      if (notification.data == data) return notification;
    throw std::runtime_error(fmt::format("nothing scheduled with data {}", data));
  }

  SimulatedLocalNotifications& centre = LocalNotifications::Simulate();
};

TEST_F(NotificationRegistererTest, LeavingOnAWednesdayMorningRemindsAtNoonAndEveningForAWeek) {
  StartAt(DateTime(2024, 5, 15, 11, 0));  // a Wednesday
  Application::SetFocused(false);
  // Weekdays take 11 and 12, the weekend 13 and 14; the last digit counts the days from today.
  EXPECT_THAT(ScheduledData("1"), ElementsAre("110", "120", "111", "121", "112", "122", "133", "143", "134", "144",
                                              "115", "125", "116", "126"));
  const LocalNotification& first = WithData("110");
  EXPECT_EQ(first.deliveryTime, DateTime(2024, 5, 15, 12));
  EXPECT_EQ(first.title, std::nullopt);
  EXPECT_EQ(first.body, "Lunch break? A quick puzzle is waiting for you.");
  EXPECT_EQ(WithData("120").deliveryTime, DateTime(2024, 5, 15, 18));
  // 19 May is the Sunday four days after the 15th, hence 14 for a weekend evening followed by 4.
  EXPECT_EQ(WithData("144").deliveryTime, DateTime(2024, 5, 19, 18));
  EXPECT_EQ(WithData("126").deliveryTime, DateTime(2024, 5, 21, 18));
}

TEST_F(NotificationRegistererTest, TheFirstReminderIsTheNextOfNoonAndSixStillAhead) {
  StartAt(DateTime(2024, 5, 15));
  for (const auto& [hour, first, at] :
       std::vector<std::tuple<int, std::string, DateTime>>{{0, "110", DateTime(2024, 5, 15, 12)},
                                                           {12, "120", DateTime(2024, 5, 15, 18)},
                                                           {17, "120", DateTime(2024, 5, 15, 18)},
                                                           {18, "111", DateTime(2024, 5, 16, 12)},
                                                           {19, "111", DateTime(2024, 5, 16, 12)}}) {
    // Without this, front() and WithData() could find an entry left from the previous hour. The
    // count stays at 14 even when today's noon or evening has gone by, so passed times do not
    // shorten the set.
    centre.scheduled.clear();
    Clock::Set(DateTime(2024, 5, 15, hour, 30));
    NotificationRegisterer().OnBackground();
    ASSERT_FALSE(ScheduledData("1").empty());
    EXPECT_EQ(ScheduledData("1").front(), first) << hour;
    EXPECT_EQ(WithData(first).deliveryTime, at) << hour;
    EXPECT_EQ(ScheduledData("1").size(), 14U) << hour;
  }
}

TEST_F(NotificationRegistererTest, RemindsOfTheSeasonPassTonightAndOnTheLastThreeEveningsOfTheMonth) {
  StartAt(DateTime(2024, 5, 15, 11, 0));
  Application::SetFocused(false);
  // The last digit of 521 to 523 is the number of days left, counting the day itself: 31 May has 1
  // and 29 May has 3. They are scheduled from the month's end backwards, so the order here is not
  // by date.
  EXPECT_THAT(ScheduledData("5"), ElementsAre("51", "521", "522", "523"));
  const LocalNotification& tonight = WithData("51");
  EXPECT_EQ(tonight.deliveryTime, DateTime(2024, 5, 15, 19));
  EXPECT_EQ(tonight.title, "Season pass");
  EXPECT_EQ(WithData("521").deliveryTime, DateTime(2024, 5, 31, 19, 30));
  EXPECT_EQ(WithData("521").body, "Only 1 day(s) left to claim this season's rewards!");
  EXPECT_EQ(WithData("523").deliveryTime, DateTime(2024, 5, 29, 19, 30));
  EXPECT_EQ(WithData("523").body, "Only 3 day(s) left to claim this season's rewards!");
}

TEST_F(NotificationRegistererTest, TimesAlreadyPastUseUpTheirIdsAndTheCounterIsSaved) {
  // Late on the month's last day: tomorrow evening is next month, and the last evenings have gone by.
  StartAt(DateTime(2024, 5, 31, 21, 0), 40);
  Application::SetFocused(false);
  EXPECT_TRUE(ScheduledData("5").empty());
  ASSERT_EQ(ScheduledData().size(), 14U);
  // The counter is raised before an id is handed out, so a saved 40 gives 41 to 54 for the 14
  // reminders. The three month-end evenings then take 55 to 57 although they are not scheduled.
  EXPECT_EQ(centre.scheduled.front().id, 41);
  EXPECT_EQ(centre.scheduled.back().id, 54);
  EXPECT_EQ(Preferences::GetInt("NOTIFICATION_ID_INC"), 57) << "14 reminders and 3 dropped ones";
}

TEST_F(NotificationRegistererTest, RemindsWhenTheLivesWillBeFullUnlessThatIsAtNight) {
  StartAt(DateTime(2024, 5, 15, 11, 0));
  centre.scheduled.clear();
  NotificationRegisterer().OnBackground();
  EXPECT_TRUE(ScheduledData("2").empty()) << "no reminder before the save is loaded";

  UserData record;
  // Two of five lives, the next one 1200 s away: full in 1200 + 2 x 1800 s.
  record.life = 2;
  // A life takes 1800 s and 600 s of that have run. The total wait is 1200 + 3600 = 4800 s, or 80
  // minutes, which puts the reminder at 12:20.
  record.life_expire_timestamp = PlayerDataManager::DateTimeToTimeStamp(Clock::UtcNow()) - 600;
  PlayerDataManager::state->userData = std::make_shared<UserData>(record);
  NotificationRegisterer().OnBackground();
  ASSERT_THAT(ScheduledData("2"), ElementsAre("2"));
  EXPECT_EQ(WithData("2").deliveryTime, DateTime(2024, 5, 15, 12, 20));
  EXPECT_EQ(WithData("2").title, "Lives are full!");

  // Full at 22:30: skipped, and no id is used for it.
  centre.scheduled.clear();
  Clock::Set(DateTime(2024, 5, 15, 21, 10));
  PlayerDataManager::state->userData->life_expire_timestamp =
      PlayerDataManager::DateTimeToTimeStamp(Clock::UtcNow()) - 600;
  // With the counter back at 0, a skipped reminder that had drawn an id ahead of the others would
  // leave the first scheduled one with 2 instead of 1.
  Preferences::SetInt("NOTIFICATION_ID_INC", 0);
  NotificationRegisterer().OnBackground();
  EXPECT_TRUE(ScheduledData("2").empty());
  EXPECT_EQ(centre.scheduled.front().id, 1);
}

TEST_F(NotificationRegistererTest, TheIdCounterWrapsToOne) {
  // Ids stay within 1 to INT_MAX: the largest value starts again at 1 instead of overflowing, and
  // a negative saved value also leads to 1.
  for (const auto& [saved, next] : std::vector<std::pair<int, int>>{{0, 1}, {41, 42}, {INT_MAX, 1}, {-5, 1}}) {
    Preferences::SetInt("NOTIFICATION_ID_INC", saved);
    EXPECT_EQ(NotificationRegisterer().GetNotificationId(), next) << saved;
  }
}

TEST_F(NotificationRegistererTest, ReportsTheNotificationThatOpenedTheGameOnceAndClearsTheRest) {
  StartAt(DateTime(2024, 5, 15, 11, 0));
  EXPECT_EQ(NotificationRegisterer::SendAppEventLaunchWithOpenPush(), std::nullopt) << "opened from the home screen";

  Application::SetFocused(false);
  // One reminder is delivered while the others still wait, so the checks below cover both the
  // displayed and the scheduled list.
  centre.Deliver(WithData("120").id);
  centre.lastOpened = LocalNotification{.id = 31, .data = "31"};
  EXPECT_EQ(NotificationRegisterer::SendAppEventLaunchWithOpenPush(), "31");
  EXPECT_TRUE(centre.scheduled.empty());
  EXPECT_TRUE(centre.displayed.empty());
  EXPECT_EQ(NotificationRegisterer::SendAppEventLaunchWithOpenPush(), std::nullopt) << "already reported";

  centre.lastOpened = LocalNotification{.id = 32, .data = "32"};
  EXPECT_EQ(NotificationRegisterer::SendAppEventLaunchWithOpenPush(), "32");
}

TEST_F(NotificationRegistererTest, ReturningThroughATappedReminderClearsEverythingItLeft) {
  std::vector<std::string> launches;
  // Subscribed before the tap, because the launch is reported while the game regains focus and not
  // by a later call from the test.
  AppEventManager::OnReport().Subscribe([&](const std::string& name, const AppEventCustomParams& params) {
    if (name == "PUSH_START") launches.push_back(std::get<std::string>(*params.Find("type")));
  });
  StartAt(DateTime(2024, 5, 15, 11, 0));
  Application::SetFocused(false);
  // The id is copied out first, since delivering changes the list that WithData() refers into.
  const int evening = WithData("120").id;
  Clock::Set(DateTime(2024, 5, 15, 18, 0));
  ASSERT_TRUE(centre.Deliver(evening));
  ASSERT_TRUE(centre.Tap(evening));

  EXPECT_TRUE(Application::IsFocused());
  EXPECT_TRUE(centre.scheduled.empty());
  EXPECT_TRUE(centre.displayed.empty());
  EXPECT_EQ(NotificationRegisterer::SendAppEventLaunchWithOpenPush(), std::nullopt) << "reported on the way back";
  EXPECT_THAT(launches, testing::ElementsAre("120"));

  // The clock still stands at 18:00, and a reminder due at that very moment no longer counts as
  // ahead, so the new set begins with tomorrow's noon.
  Application::SetFocused(false);
  EXPECT_EQ(ScheduledData("1").front(), "111") << "a fresh set on leaving again";
}

TEST_F(NotificationRegistererTest, LeavingBeforeTheSetUpSchedulesNothing) {
  // The manager now exists but has no registerer, so losing the focus must neither schedule
  // anything nor move the counter from 7.
  NotificationsManager::Instance();
  Preferences::SetInt("NOTIFICATION_ID_INC", 7);
  Application::SetFocused(false);
  EXPECT_TRUE(centre.scheduled.empty());
  EXPECT_EQ(Preferences::GetInt("NOTIFICATION_ID_INC"), 7);
}

}  // namespace
