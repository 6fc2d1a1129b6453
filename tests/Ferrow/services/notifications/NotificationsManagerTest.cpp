/*
 * Tests how the notifications manager ties the push service, the local notification centre and the
 * registerer together, with both services simulated. Initialize() sets up the push user, then the
 * channels, and then tells the registerer that the game is in front; after that each change of
 * focus is passed on to it. Calls that touch local notifications throw before that set-up, while
 * reading the permission does not. The rest covers the defaults filled in when scheduling, the
 * translation of permission states, the prompt to the player, and pushes that are opened or arrive
 * while the game runs.
 */
#include "Ferrow/services/notifications/NotificationsManager.h"

#include <gmock/gmock.h>

#include "Platform/core/Clock.h"
#include "Platform/core/Task.h"
#include "Platform/device/Application.h"
#include "Platform/services/LocalNotifications.h"
#include "Platform/services/PushNotifications.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Driver.h"

using namespace NotificationWrapper;
using testing::ElementsAre;

namespace {

/// Notes the calls that the manager hands on.
class RecordingRegisterer : public INotificationRegisterer {
public:
  // The manager takes ownership of the registerer, so the test reads the calls through a list that
  // it keeps itself. That list must outlive the registerer.
  explicit RecordingRegisterer(std::vector<std::string>& calls) : calls(calls) {}
  void OnForeground(bool callFromInitializing) override {
    calls.push_back(callFromInitializing ? "foreground from set-up" : "foreground");
  }
  void OnBackground() override { calls.push_back("background"); }

  std::vector<std::string>& calls;
};

struct NotificationsManagerTest : testing::Test {
  // The members below are initialised before this body runs, so the manager is obtained before the
  // clock and the icon settings are in place. The tests that look at icons therefore rely on the
  // manager reading them later.
  NotificationsManagerTest() {
    Clock::Set(DateTime(2024, 5, 15, 11, 0));
    Settings::Override("pushSmallIcon", "small_test");
    Settings::Override("pushLargeIcon", "large_test");
  }

  NotificationsManager& Initialized() {
    GameNotificationChannel channel("game_channel_0", "Game", "Reminders");
    // Given as int here; the centre's channel holds the pattern as 64-bit values, which the set-up
    // test compares.
    channel.VibrationPattern = std::vector<int>{100, 200};
    manager.Initialize("device-1", "push-app", std::make_unique<RecordingRegisterer>(calls), {channel});
    return manager;
  }

  // Members are initialised in the order they are declared, so both simulations are in place
  // before the fixture asks for the manager.
  SimulatedPushService& push = PushNotifications::Simulate();
  SimulatedLocalNotifications& centre = LocalNotifications::Simulate();
  NotificationsManager& manager = NotificationsManager::Instance();
  std::vector<std::string> calls;
};

TEST_F(NotificationsManagerTest, SetsUpThePushUserAndTheChannelOnceAndSaysSoOnASecondTry) {
  EXPECT_EQ(manager.GetPushUserId(), "") << "no subscription before the push service starts";
  Initialized();
  EXPECT_EQ(push.appId, "push-app");
  EXPECT_EQ(push.externalUserId, "device-1");
  EXPECT_EQ(push.logLevel, PushLogLevel::Info);
  EXPECT_EQ(push.alertLevel, PushLogLevel::Fatal);
  EXPECT_EQ(manager.GetPushUserId(), "simulated-push-user");

  EXPECT_EQ(centre.defaultChannel, "game_channel_0");
  ASSERT_EQ(centre.channels.size(), 1U);
  const LocalNotificationChannel& channel = centre.channels[0];
  EXPECT_EQ(channel.importance, 4) << "popup style";
  EXPECT_EQ(channel.lockScreenVisibility, 1) << "public";
  EXPECT_TRUE(channel.canShowBadge && channel.enableVibration);
  EXPECT_FALSE(channel.enableLights || channel.canBypassDnd);
  EXPECT_EQ(channel.vibrationPattern, (std::vector<std::int64_t>{100, 200}));
  EXPECT_THAT(calls, ElementsAre("foreground from set-up"));

  // A plain try block is used because the message is checked as well as the type. ADD_FAILURE()
  // reports a missing exception and lets the remaining checks run.
  try {
    manager.Initialize("device-2", "push-app-2", std::make_unique<RecordingRegisterer>(calls), {});
    ADD_FAILURE() << "a second set-up went through";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "NotificationsManager already initialized.");
  }
  EXPECT_EQ(push.externalUserId, "device-2") << "the push part runs before the check";
  // The refused call has already replaced the push user, but its registerer is never told of a
  // foreground, so the list keeps its single entry.
  EXPECT_THAT(calls, ElementsAre("foreground from set-up"));
}

TEST_F(NotificationsManagerTest, NeedsItsSetUpBeforeTouchingLocalNotifications) {
  // Changes of focus before the set-up must pass quietly, unlike the direct calls further down,
  // which throw.
  Application::SetFocused(false);
  Application::SetFocused(true);
  EXPECT_TRUE(centre.scheduled.empty());
  // Asking about a channel before the set-up answers Denied instead of throwing, so callers can
  // query it at any time.
  EXPECT_EQ(manager.GetNotificationPermission(std::optional<std::string>("game_channel_0")),
            NotificationPermission::Denied);
  for (const auto& call : std::vector<std::function<void()>>{
           [&] { manager.RegisterLocalNotification("Hi", DateTime(2024, 5, 16)); },
           [&] { manager.CancelAllRegisteredLocalNotifications(); }, [&] { manager.RemoveDisplayedNotification(3); },
           [&] { manager.GetLastClickedLocalNotification(); }}) {
    try {
      call();
      ADD_FAILURE() << "went through before the set-up";
    } catch (const std::logic_error& error) {
      EXPECT_STREQ(error.what(), "Must call Initialize() first.");
    }
  }
}

TEST_F(NotificationsManagerTest, SchedulesWhatIsAheadWithItsDefaults) {
  Initialized();
  // A time that has passed is no error: the call returns -1 and schedules nothing, even though an
  // id of 5 was given.
  EXPECT_EQ(manager.RegisterLocalNotification("Late", Clock::LocalNow().AddSeconds(-1), "Title", 5), -1);
  EXPECT_TRUE(centre.scheduled.empty()) << "a time one second past is not scheduled";

  const DateTime tomorrow(2024, 5, 16, 12);
  // The body comes first and the title third, which is easy to swap since both are text. When no
  // data is given, the id as text takes its place, here "17".
  EXPECT_EQ(manager.RegisterLocalNotification("Body only", tomorrow, std::nullopt, 17), 17);
  EXPECT_EQ(manager.RegisterLocalNotification("Grouped", tomorrow, "Title", 18, "other", "mine", std::nullopt, "x"),
            18);
  // A group of nothing but spaces counts as no group and falls back to the default channel.
  EXPECT_EQ(manager.RegisterLocalNotification("Blank group", tomorrow, "Title", 19, "  "), 19);
  const int chosen = manager.RegisterLocalNotification("Any id", tomorrow);
  EXPECT_GE(chosen, 0) << "an id from the time of scheduling";

  ASSERT_EQ(centre.scheduled.size(), 4U);
  const LocalNotification& bodyOnly = *centre.FindScheduled(17);
  EXPECT_EQ(bodyOnly.title, std::nullopt);
  EXPECT_EQ(bodyOnly.body, "Body only");
  EXPECT_EQ(bodyOnly.data, "17");
  EXPECT_EQ(bodyOnly.deliveryTime, tomorrow);
  EXPECT_FALSE(bodyOnly.shouldAutoCancel);
  EXPECT_EQ(bodyOnly.group, "game_channel_0") << "the default channel";
  EXPECT_EQ(bodyOnly.smallIcon, "small_test");
  EXPECT_EQ(bodyOnly.largeIcon, "large_test");

  const LocalNotification& grouped = *centre.FindScheduled(18);
  EXPECT_EQ(grouped.group, "other");
  EXPECT_EQ(grouped.smallIcon, "mine");
  EXPECT_EQ(grouped.data, "x");
  EXPECT_EQ(centre.FindScheduled(19)->group, "game_channel_0");
  // The default data is made from the id that was passed in, not from the one chosen later, so a
  // notification without an id carries "-1".
  EXPECT_EQ(centre.FindScheduled(chosen)->data, "-1");
}

TEST_F(NotificationsManagerTest, HandsEveryChangeOfFocusToTheRegisterer) {
  Initialized();
  Application::SetFocused(false);
  EXPECT_FALSE(manager.IsInForeground());
  Application::SetFocused(true);
  EXPECT_TRUE(manager.IsInForeground());
  EXPECT_THAT(calls, ElementsAre("foreground from set-up", "background", "foreground"));
}

TEST_F(NotificationsManagerTest, ReadsOnlyAPlainYesAsAllowed) {
  // No set-up is needed here: without a channel argument the answer comes from the push service's
  // state. Provisional and Ephemeral have no counterpart in the game's own type and are read as
  // Denied.
  for (const auto& [status, expected] : std::vector<std::pair<PushAuthorization, NotificationPermission>>{
           {PushAuthorization::NotDetermined, NotificationPermission::NotDetermined},
           {PushAuthorization::Denied, NotificationPermission::Denied},
           {PushAuthorization::Authorized, NotificationPermission::Authorized},
           {PushAuthorization::Provisional, NotificationPermission::Denied},
           {PushAuthorization::Ephemeral, NotificationPermission::Denied}}) {
    push.permission = status;
    EXPECT_EQ(manager.GetNotificationPermission(), expected) << static_cast<int>(status);
  }
}

TEST_F(NotificationsManagerTest, AsksThePlayerThroughASimulatedPromptAndReportsTheAnswer) {
  Driver driver([] {});
  // From here on the test works with the service and manager fetched after the driver was made,
  // not with the fixture's members, which were obtained before it.
  SimulatedPushService& service = PushNotifications::Simulate();
  NotificationsManager& live = NotificationsManager::Instance();
  live.Initialize("device-1", "push-app", std::make_unique<RecordingRegisterer>(calls), {});
  std::vector<NotificationPermission> changes;
  NotificationsManager::OnNotificationPermissionChanged().Subscribe(
      [&](NotificationPermission permission) { changes.push_back(permission); });

  EXPECT_EQ(live.GetNotificationPermission(), NotificationPermission::NotDetermined) << "never asked";
  // The task stays open until the player answers. One step lets the prompt appear, the tap refuses
  // it, and a second step lets the answer reach the task.
  Task<NotificationPermission> answer = live.RequestNotificationPermission();
  driver.Step();
  driver.Tap("Cancel");
  driver.Step();
  ASSERT_TRUE(answer.IsDone());
  EXPECT_EQ(answer.Result(), NotificationPermission::Denied);
  EXPECT_EQ(live.GetNotificationPermission(), NotificationPermission::Denied) << "after the player refused";
  EXPECT_FALSE(driver.Find("SimulatedDialog"));

  // A change made outside the prompt must reach subscribers too, so the list holds the refusal
  // first and then this grant.
  service.ChangePermission(PushAuthorization::Authorized);
  EXPECT_THAT(changes, ElementsAre(NotificationPermission::Denied, NotificationPermission::Authorized));
}

TEST_F(NotificationsManagerTest, RemembersTheOpenedPushAndShowsOneArrivingInFront) {
  Initialized();
  EXPECT_EQ(manager.GetLastClickedRemoteNotification(), std::nullopt);
  // The opened push is kept by the manager, so it can be read more than once.
  push.Open({.notificationId = "p-1", .title = "Sale"});
  ASSERT_TRUE(manager.GetLastClickedRemoteNotification());
  EXPECT_EQ(manager.GetLastClickedRemoteNotification()->notificationId, "p-1");

  const std::optional<PushNotification> shown =
      push.Receive({.notificationId = "p-2", .body = "Hello", .additionalData = R"({"gift":1})"});
  // The arriving push must come through with its body and its extra JSON text unchanged.
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->body, "Hello");
  EXPECT_EQ(shown->additionalData, R"({"gift":1})");
}

}  // namespace
