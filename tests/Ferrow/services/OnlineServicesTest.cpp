/*
 * Sends the game's analytics, login and reminders through a real local server and then reads what
 * arrived from the server's database. Start points the service addresses at that server before the
 * services are initialised, and the helpers query the stored events by name in order of arrival.
 * Because events travel in delayed batches, the tests step time forward with replies before they
 * count anything. The tests share one data folder between game and server, which is how a restart
 * can find its earlier history.
 */
#include <gmock/gmock.h>

#include "Backend/GameClient.h"
#include "Backend/Server.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/notifications/NotificationRegisterer.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Platform/core/Clock.h"
#include "Platform/core/Log.h"
#include "Platform/device/Application.h"
#include "Platform/services/LocalNotifications.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Analytics/TmblEvent.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "support/platform/Driver.h"
#include "support/platform/Frames.h"

namespace {

using Step = AppEventManager::FunnelStep;
using Tamblin::Analytics::TmblEvent;
using Tamblin::Auth::TmblAuth;
using testing::ElementsAre;
using testing::SizeIs;

/// The game's online services against the local backend, over real HTTP, from a first start to the next.
class OnlineServices : public testing::Test {
protected:
  /// Starts the services as the game does before its first scene, the backend with them on the first call.
  void Start() {
    // The server is created once and kept, so a second start of the game meets the same accounts
    // and events. Its analytics delay is 2, which is why the tests step 2.5 seconds before they
    // look.
    if (!backend)
      backend.emplace(Backend::Server::Options{.dataFolder = DataFolder::Path(), .analytics = {.delay = 2}});
    // Both addresses have to be in place before the analytics start below, which would otherwise
    // begin with the configured ones.
    Settings::Override("analyticsUrl", backend->Url());
    Settings::Override("tamblinAuthUrlProduction", backend->Url());
    AppEventDataManager::LoadData();
    TmblEvent::AppEventInitialize();
  }

  /// Signs a player in to the game server and keeps the login token, as a login does.
  std::int64_t SignIn() {
    // The same device name is used for each sign-in, so signing in again after a restart gives the
    // same user id.
    Backend::GameClient client(backend->Url(), "phone");
    client.Login();
    TmblAuth::SetLoginToken(client.uid, client.token);
    return client.uid;
  }

  /// Quits with the analytics history saved, as the player's save does, and starts again on the same data.
  void Restart() {
    // Saved before the restart, since the next start loads this history to know what it has
    // already reported.
    AppEventDataManager::SaveData();
    driver->Restart();
  }

  /// The values of one event parameter of every kept event of that name, in the order they arrived.
  static std::vector<std::string> Kept(std::string_view name, std::string_view parameter) {
    // An event without the parameter still yields a row, with an empty text. The two values are
    // bound in the order of the question marks: parameter first, then event name.
    std::vector<std::string> values;
    for (const Backend::Database::Row& row :
         Backend::Database(DataFolder::File("backend.db"))
             .Run("SELECT COALESCE(json_extract(event, '$.event_params.' || ?), '') FROM analytics_events "
                  "WHERE event_name = ? ORDER BY id",
                  {parameter, name}))
      values.push_back(row[0]);
    return values;
  }

  // Asks for a parameter merely to get one row per event; rows lacking it are kept as empty texts,
  // so the size is the number of events.
  static size_t Count(std::string_view name) { return Kept(name, "none").size(); }

  static std::vector<std::string> UsersOf(std::string_view name) {
    std::vector<std::string> users;
    for (const Backend::Database::Row& row :
         Backend::Database(DataFolder::File("backend.db"))
             .Run("SELECT custom_user_id FROM analytics_events WHERE event_name = ? ORDER BY id", {name}))
      users.push_back(row[0]);
    return users;
  }

  /// Before the backend, whose database is in the driver's folder.
  std::optional<Driver> driver;
  // Members are destroyed in reverse order, so the server goes down while the driver still exists.
  std::optional<Backend::Server> backend;
};

TEST_F(OnlineServices, AFirstStartReportsTheDeviceOnceExchangesTheTokenAndReportsTheFunnelAndEachMinute) {
  std::vector<std::string> logged;
  // Listens from before the first start, so that messages logged during startup are covered by the
  // search for secrets at the end.
  const Log::Listener listener([&](LogLevel, std::string_view message) { logged.emplace_back(message); });
  driver.emplace([this] { Start(); });
  TmblAuth::SetServer(Tamblin::Auth::EnumServer::PRODUCTION);
  const std::int64_t uid = SignIn();
  TmblAuth::SetUID(uid);
  AppEventManager::SendAppEventFunnel(Step::AppLaunched);
  StepSecondsWithReplies(2.5f);

  ASSERT_TRUE(TmblAuth::AuthData());
  EXPECT_EQ(backend->Auth().Verify(TmblAuth::AuthData()->BearerJWT, backend->Auth().Now()), uid);
  EXPECT_EQ(Count("device_spec_info"), 1u);
  EXPECT_EQ(Count("session"), 1u);
  EXPECT_THAT(UsersOf("user_info"), ElementsAre(std::to_string(uid))) << "under the user whose token it carried";
  EXPECT_THAT(Kept("progress", "step"), ElementsAre("0"));
  EXPECT_THAT(Kept("LAUNCH_FUNNEL", "step_desc"), ElementsAre("0-1. App Launched")) << "on the batch delay";
  // One session is reported at the start and another once a minute has passed, hence two here. The
  // restart below adds the third.
  StepSecondsWithReplies(60);
  EXPECT_EQ(Count("session"), 2u);

  Restart();
  ASSERT_EQ(SignIn(), uid);
  TmblAuth::SetUID(uid);
  AppEventManager::SendAppEventFunnel(Step::AppLaunched);
  StepSecondsWithReplies(2.5f);
  EXPECT_EQ(Count("device_spec_info"), 1u) << "the service has the device already";
  EXPECT_EQ(Count("LAUNCH_FUNNEL"), 1u) << "once per install";
  EXPECT_EQ(Count("progress"), 1u);
  EXPECT_EQ(Count("session"), 3u);
  ASSERT_TRUE(TmblAuth::AuthData());

  // The login tokens and the server's signing keys are looked for in each logged message, and none
  // may contain them, even as part of a longer text.
  const JsonReader keys = JsonReader::Parse(Files::Read(DataFolder::File("signing-keys.json")).value(), "keys");
  for (const std::string& secret :
       {Settings::GetString("tamblinAuthToken"), TmblAuth::AuthData()->JWT, keys["auth"].Text(), keys["game"].Text()})
    EXPECT_THAT(logged, testing::Not(testing::Contains(testing::HasSubstr(secret))));
}

TEST_F(OnlineServices, AStoredSwitchOfZeroSilencesAStartUntilTheServiceTurnsItBackOn) {
  // Stored before the start, because the analytics read the switch when they are initialised.
  Preferences::SetInt(TmblEvent::kKeyEnabled, 0);
  Start();
  TmblEvent::ReportCustom("BEFORE_THE_SETTINGS");
  StepSecondsWithReplies(2.5f);
  EXPECT_EQ(Count("device_spec_info"), 0u);
  EXPECT_EQ(Count("session"), 0u);
  // The early event is dropped and not held back: it has not arrived although the switch is on
  // again by now.
  EXPECT_EQ(Count("BEFORE_THE_SETTINGS"), 0u);
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyEnabled), 1) << "the service's answer is kept";

  TmblEvent::ReportCustom("AFTER_THE_SETTINGS");
  StepSecondsWithReplies(60);
  EXPECT_EQ(Count("AFTER_THE_SETTINGS"), 1u);
  // The silenced start reported no session, so the single one here comes from the minute that has
  // just been stepped.
  EXPECT_EQ(Count("session"), 1u);
}

TEST_F(OnlineServices, TheGainsAndSpendsOfOneClaimArriveWithOneTransactionId) {
  Start();
  // Nobody logs in here, so the player gets fresh data for the gains and spends to work on.
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  AppEventManager::StartTransaction();
  PlayerDataManager::GainCoin(100, EarnedBy::League, "league", "rank1");
  PlayerDataManager::GainItem(ItemType::BoosterHammer, 2, EarnedBy::League, "league", "rank1");
  PlayerDataManager::ConsumeCoin(30, ConsumeBy::BuyBooster, "ingame", "hammer");
  AppEventManager::EndTransaction();
  // Made after the transaction has ended, to show that the shared id does not leak into later
  // gains.
  PlayerDataManager::GainCoin(5, EarnedBy::LevelClear, "level_clear", "1");
  StepSecondsWithReplies(2.5f);

  const std::vector<std::string> earned = Kept("HARD_CURRENCY_EARNED", "order_id");
  ASSERT_THAT(earned, SizeIs(2));
  EXPECT_THAT(Kept("INGAME_ITEM_EARNED", "order_id"), ElementsAre(earned[0]));
  EXPECT_THAT(Kept("HARD_CURRENCY_SPENT", "order_id"), ElementsAre(earned[0]));
  EXPECT_NE(earned[1], earned[0]) << "a gain outside the claim has an id of its own";
  // The balance after the spend: 100 gained from an empty purse, less 30, is 70. The later 5 coins
  // are not part of it.
  EXPECT_THAT(Kept("HARD_CURRENCY_SPENT", "property"), ElementsAre("70"));
}

TEST_F(OnlineServices, ReturningThroughAReminderReportsItOnceAndClearsTheRest) {
  using namespace NotificationWrapper;
  SimulatedLocalNotifications& centre = LocalNotifications::Simulate();
  Clock::Set(DateTime(2024, 5, 15, 11, 0));
  Start();
  NotificationsManager::Instance().Initialize("device-1", "push-app", std::make_unique<NotificationRegisterer>(),
                                              {GameNotificationChannel("game_channel_0", "Game", "Reminders")});

  // Losing the focus is what schedules the reminders, so this has to come after the clock is set
  // and the manager initialised.
  Application::SetFocused(false);
  EXPECT_THAT(centre.scheduled, SizeIs(testing::Ge(14u))) << "the week's reminders at least";
  const auto evening = std::ranges::find(centre.scheduled, "120", &LocalNotification::data);
  ASSERT_NE(evening, centre.scheduled.end());
  // Copied out of the entry, because delivering and tapping change the list that the iterator
  // points into.
  const int eveningId = evening->id;
  Clock::Set(DateTime(2024, 5, 15, 18, 0));
  ASSERT_TRUE(centre.Deliver(eveningId));
  ASSERT_TRUE(centre.Tap(eveningId));
  EXPECT_TRUE(centre.scheduled.empty());
  EXPECT_TRUE(centre.displayed.empty());

  // Leaving and coming back from the home screen reports nothing new.
  Application::SetFocused(false);
  Application::SetFocused(true);
  StepSecondsWithReplies(2.5f);
  EXPECT_THAT(Kept("PUSH_START", "type"), ElementsAre("120"));
  // The time is written as year, month, day, hour and minute with two digits each, so 15 May 2024
  // at 18:00 becomes 2405151800.
  EXPECT_THAT(Kept("PUSH_START", "time"), ElementsAre("2405151800"));
  EXPECT_TRUE(centre.scheduled.empty());
}

}  // namespace
