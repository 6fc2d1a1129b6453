/*
 * Runs the analytics client through whole exchanges over HTTP and checks what arrives and what the
 * client keeps. Events go into a buffer that is posted when it is full, when its delay has passed
 * or on request, and the service's reply can change those limits. One fixture uses the local
 * backend and reads its database, the other a service that fails in a chosen way. In both, the
 * address must be set before the client is initialised, because that call already sends events.
 */
#include "Tamblin.Analytics/TmblEvent.h"

#include <gmock/gmock.h>

#include <chrono>

#include "Backend/GameClient.h"
#include "Backend/Server.h"
#include "Platform/Prelude.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Preferences.h"
#include "Platform/storage/Settings.h"
#include "Tamblin.Analytics/Feature/BufferDispatcher.h"
#include "Tamblin.Auth/TmblAuth.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace Tamblin::Analytics {
namespace {

using Backend::Database;
using Feature::BufferDispatcher;
using testing::_;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

/// The analytics client against the local backend, over real HTTP.
class AnalyticsClient : public testing::Test {
protected:
  // Brings up the backend, points the client at it and runs the first frames, so a test begins
  // with the startup events delivered and the service's settings applied. Tests that count events
  // afterwards therefore take the number received so far as their base.
  void Start(Backend::AnalyticsService::Settings settings = {}) {
    server.emplace(Backend::Server::Options{.dataFolder = DataFolder::Path(), .analytics = settings});
    Settings::Override("analyticsUrl", server->Url());
    TmblEvent::AppEventInitialize();
    StepSecondsWithReplies(0.2f);
  }

  /// The name of each kept event with the post that brought it.
  static std::vector<std::pair<std::string, int>> Received() {
    // Opens the backend's own database file, so this shows what was stored and not what the client
    // believes it sent. Rows come in the order of their ids.
    std::vector<std::pair<std::string, int>> received;
    for (const Database::Row& row :
         Database(DataFolder::File("backend.db")).Run("SELECT event_name, post FROM analytics_events ORDER BY id"))
      received.emplace_back(row[0], std::stoi(row[1]));
    return received;
  }

  static std::vector<std::string> Events(std::string_view like) {
    std::vector<std::string> events;
    for (const Database::Row& row :
         Database(DataFolder::File("backend.db"))
             .Run("SELECT event FROM analytics_events WHERE event_name LIKE ? ORDER BY id", {like}))
      events.push_back(row[0]);
    return events;
  }

  std::optional<Backend::Server> server;
};

TEST_F(AnalyticsClient, AFirstStartSendsTheDeviceFactsOnceASessionAndTakesTheServiceSettings) {
  Start({.delay = 5, .buffer = 3, .tries = 4, .enabled = 1});
  // The device report and the session event are two posts in flight at once, so either may land first.
  const std::vector<std::pair<std::string, int>> received = Received();
  EXPECT_THAT(received, UnorderedElementsAre(Pair("device_spec_info", _), Pair("session", _)));
  // The check above does not stop the test when it fails, so the size is tested again before
  // indexing.
  if (received.size() == 2) EXPECT_NE(received[0].second, received[1].second);
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyDeviceSpecInfo), 1);
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyAppStart), 1);
  EXPECT_EQ(BufferDispatcher::Delay(), 5);
  EXPECT_EQ(BufferDispatcher::BufferCount(), 3);
  EXPECT_EQ(BufferDispatcher::MaxTryCount(), 4);

  StepSecondsWithReplies(60);
  // The session event is repeated within the minute, but the device facts are not.
  EXPECT_EQ(Events("session").size(), 2u);
}

TEST_F(AnalyticsClient, CustomEventsGoInBatchesBySizeAndByDelay) {
  Start({.delay = 2, .buffer = 3});
  const size_t before = Received().size();
  TmblEvent::SetCustomFixedValue("mode", "adventure");
  TmblEvent::SetCustomFixedValue("Platform", "never");
  for (int level = 1; level <= 4; ++level)
    TmblEvent::ReportCustom("level_start", Util::CustomParams{{"level", static_cast<float>(level)}, {"mode", "x"}});
  StepSecondsWithReplies(0.5f);
  // The third event fills the buffer of 3 and sends it at once. The fourth stays behind, since
  // half a second is less than the delay of 2.
  ASSERT_EQ(Received().size(), before + 3);
  // The event's own "x" replaces the fixed "adventure" but stands where the fixed value stood,
  // ahead of "level". The fixed "Platform" is missing because an event field has that name.
  EXPECT_THAT(Events("level_start").front(),
              testing::EndsWith(R"("platform":"android","event_params":{"mode":"x","level":"1"}})"));

  StepSecondsWithReplies(2);
  const auto received = Received();
  // Must stop the test on failure, because the next line indexes the fourth event and the first of
  // the batch.
  ASSERT_EQ(received.size(), before + 4);
  EXPECT_GT(received.back().second, received[before].second) << "the fourth came alone, on the delay";
}

TEST_F(AnalyticsClient, TheSwitchOfTwoLetsOnlyEndOfOperationEventsThroughAndIsKept) {
  // With a buffer of 1 an accepted event need not wait for others, so one that is missing below
  // was refused and not merely held back.
  Start({.buffer = 1, .enabled = 2});
  TmblEvent::ReportCustom("shop_open");
  TmblEvent::ReportProgress(3, true);
  TmblEvent::ReportPlayCount("");
  TmblEvent::ReportPlayCount("Default");
  StepSecondsWithReplies(1.5f);
  EXPECT_TRUE(Events("shop_open").empty());
  ASSERT_EQ(Events("progress").size(), 1u);
  EXPECT_THAT(Events("progress")[0], testing::HasSubstr(R"("step":3,"init":true)"));
  // Two play counts were reported and one arrives.
  EXPECT_EQ(Events("play_count").size(), 1u);
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyEnabled), 2);
}

TEST_F(AnalyticsClient, EventsMadeOfflineAreDroppedNotQueued) {
  Start({.buffer = 2});
  const size_t before = Received().size();
  // Three events exceed the buffer of 2 and a flush follows, so both ways of posting are tried
  // while offline.
  Reachability::Set(false);
  TmblEvent::ReportCustom("a");
  TmblEvent::ReportCustom("b");
  TmblEvent::ReportCustom("c");
  TmblEvent::FlushBuffer();
  EXPECT_EQ(BufferDispatcher::BufferedCount(), 0u);
  Reachability::Set(true);
  StepSecondsWithReplies(3);
  // Nothing may turn up once the network is back, which shows that the events were dropped and not
  // saved for later.
  EXPECT_EQ(Received().size(), before);
}

/// A service that answers every request with the same thing, or holds it longer than the client waits.
class FaultyService : public testing::Test {
protected:
  // Replaces the previous service if there is one. Port 0 lets the system pick a free port, so the
  // address is read from the server afterwards. The handler counts the request before it answers,
  // so a client that has its reply is already counted.
  void Serve(std::function<Backend::Reply()> answer) {
    server.emplace(0, [this, answer](const Backend::Request&) {
      ++requests;
      return answer();
    });
    Settings::Override("analyticsUrl", server->Url());
    TmblEvent::AppEventInitialize();
  }

  // Declared before the server so that it is destroyed after it: the handler writes to this
  // counter for as long as the server lives. It is atomic so that the handler may run on another
  // thread than the test.
  std::atomic<int> requests = 0;
  std::optional<Backend::HttpServer> server;
};

TEST_F(FaultyService, LeavesTheSettingsAsTheyWereForAReplyItCannotRead) {
  // Well-formed JSON with a usable "buffer", padded with 100 << 10 = 102400 characters: it must be
  // refused for its size alone.
  const std::string oversized = R"({"buffer":3,"pad":")" + std::string(100 << 10, 'x') + R"("})";
  for (const std::string& reply : {std::string("garbage"), std::string(R"({"buffer":3,"delay")"),
                                   std::string(R"(["buffer",3])"), std::string(R"({"buffer":"3"})"), oversized}) {
    Serve([reply] { return Backend::Reply{.body = reply}; });
    StepSecondsWithReplies(0.5f);
    // Even where "buffer" could be read before the damage, it must not be applied: the defaults of
    // 10 and 1 stay in place.
    EXPECT_EQ(BufferDispatcher::BufferCount(), 10) << reply;
    EXPECT_EQ(BufferDispatcher::Delay(), 1) << reply;
    EXPECT_EQ(TmblEvent::GetState(), 1) << reply;
    EXPECT_GT(requests, 0);
    server.reset();
    // Ends this run of the client, so that the next reply meets a freshly initialised one.
    FrameLoop::Shutdown();
  }
}

TEST_F(FaultyService, TriesABatchTwiceASecondApartAndKeepsTheDeviceFactsForTheNextStart) {
  Serve([] { return Backend::Reply{.status = 503}; });
  StepSecondsWithReplies(0.5f);
  // The mark is set by a successful post and not by the attempt, so the next start will send the
  // facts again.
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyDeviceSpecInfo), 0);
  const int before = requests;
  TmblEvent::ReportCustom("a");
  // Posts the single event now instead of waiting for the buffer to fill or the delay to pass.
  BufferDispatcher::Post();
  StepSecondsWithReplies(0.5f);
  EXPECT_EQ(requests, before + 1);
  StepSecondsWithReplies(1);
  // The first try came within the first half second, the second falls into this one.
  EXPECT_EQ(requests, before + 2);
  StepSecondsWithReplies(3);
  EXPECT_EQ(requests, before + 2) << "no third try";
}

TEST_F(FaultyService, AServiceThatNeverAnswersHoldsNoFrame) {
  LoopbackServer silent;
  Settings::Override("analyticsUrl", silent.url);
  TmblEvent::AppEventInitialize();
  // Ten events fill the default buffer, so posts are under way before the flush.
  for (int event = 0; event < 10; ++event) TmblEvent::ReportCustom("a");
  TmblEvent::FlushBuffer();
  // A frame that waited for a reply would wait out the posts' time limit of ten seconds.
  const auto start = std::chrono::steady_clock::now();
  StepFrames(120);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_GT(Http::InFlightCount(), 0) << "the posts still wait";
  EXPECT_EQ(BufferDispatcher::BufferCount(), 10);
  EXPECT_EQ(Preferences::GetInt(TmblEvent::kKeyDeviceSpecInfo), 0);
}

TEST_F(AnalyticsClient, SendsNoDeviceFactsOnceTheServiceHasThem) {
  // Stands for an earlier start whose report was accepted, and has to be set before the client is
  // initialised.
  Preferences::SetInt(TmblEvent::kKeyDeviceSpecInfo, 1);
  Start();
  EXPECT_THAT(Received(), ElementsAre(Pair("session", 1)));
}

TEST_F(AnalyticsClient, ReportsEachSignedInUserUnderItsTokenButNotALogout) {
  Start();
  Settings::Override("tamblinAuthUrlProduction", server->Url());
  Backend::GameClient player(server->Url(), "phone");
  player.Login();
  // A logout comes first to show that user 0 gets no event: the list checked below holds a single
  // entry.
  Auth::TmblAuth::SetUID(0);
  Auth::TmblAuth::SetUID(player.uid);
  StepSecondsWithReplies(0.5f);
  EXPECT_THAT(Events("user_info"), testing::IsEmpty()) << "it waits for the user's token";

  // The login token lets the authorisation go ahead, and the user event held back until then is
  // sent.
  Auth::TmblAuth::SetLoginToken(player.uid, player.token);
  StepSecondsWithReplies(0.5f);
  ASSERT_TRUE(Auth::TmblAuth::AuthData());
  EXPECT_THAT(Events("user_info"), ElementsAre(testing::HasSubstr(fmt::format(R"("custom_user_id":{})", player.uid))));
  EXPECT_EQ(Database(DataFolder::File("backend.db"))
                .Run("SELECT custom_user_id FROM analytics_events WHERE event_name = 'user_info'")
                .at(0)
                .at(0),
            std::to_string(player.uid))
      << "kept under the user";
  Auth::TmblAuth::SetUID(0);
}

TEST_F(AnalyticsClient, ASmallerBatchSizeFromTheServicePostsAFullBufferAtOnce) {
  Start({.delay = 30});
  for (const char* name : {"a", "b", "c", "d"}) TmblEvent::ReportCustom(name);
  // Four events are below the default buffer size and the delay is 30, so nothing has been posted
  // yet.
  EXPECT_EQ(BufferDispatcher::BufferedCount(), 4u);
  BufferDispatcher::SetSetting(R"({"buffer":3})");
  EXPECT_EQ(BufferDispatcher::BufferedCount(), 0u);
  // The new settings name just the buffer, so the delay of 30 does not survive: it returns to its
  // default of 1.
  EXPECT_EQ(BufferDispatcher::Delay(), 1);
  EXPECT_EQ(BufferDispatcher::MaxTryCount(), 2);
  StepSecondsWithReplies(0.5f);
  // All four events go out, not just the first three that would make up a batch of the new size.
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(Events(name).size(), 1u) << name;
}
}  // namespace
}  // namespace Tamblin::Analytics
