/*
 * Tests the backend's analytics endpoints over real HTTP against a server started for each test.
 * Events go in through a POST, and what was kept is read straight from the server's database file,
 * so both the reply and the stored rows are checked. The cases cover which user a row is credited
 * to, what is stripped from an event, and that a bad post leaves nothing behind.
 */
#include <gmock/gmock.h>

#include "Backend/Server.h"
#include "GameClient.h"
#include "Platform/Prelude.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "support/platform/Frames.h"

namespace Backend {
namespace {

class AnalyticsServer : public testing::Test {
protected:
  // Makes the asynchronous send look synchronous: it waits for the transfer, then steps frames so
  // that the callback runs. The callback writes to a local, so it has to run before this returns.
  HttpResponse Post(const std::string& target, std::string body, std::string token = "") {
    HttpRequest request{.method = "POST", .url = server.Url() + target, .body = std::move(body)};
    if (!token.empty()) request.headers["Authorization"] = "Bearer " + token;
    HttpResponse reply;
    Http::Send(std::move(request), Lifetime(), [&](const HttpResponse& response) { reply = response; });
    Http::WaitUntilIdle();
    StepFrames();
    return reply;
  }

  // Reads through a connection of its own, in order of arrival. Columns 0 to 3 are the name, the
  // user, the number of the post and the event as stored.
  std::vector<Database::Row> Kept() {
    return Database(DataFolder::File("backend.db"))
        .Run("SELECT event_name, custom_user_id, post, event FROM analytics_events ORDER BY id");
  }

  Server server{{.dataFolder = DataFolder::Path(), .analytics = {.delay = 2.5, .buffer = 3, .tries = 4, .enabled = 2}}};
};

TEST_F(AnalyticsServer, KeepsOneEventOrABatchAsRowsWithoutTheToken) {
  GameClient player(server.Url(), "phone");
  player.Login();
  const std::string token = player.AuthToken();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(Post("index.php",
                 fmt::format(R"({{"event_name":"session","token":"secret","custom_user_id":{}}})", player.uid), token)
                .status,
            200);
  // Both events of this batch share post number 2, while the single event before it has number 1.
  // Without a user id the column stays empty.
  EXPECT_EQ(
      Post("index.php", R"([{"event_name":"a","token":"secret"},{"event_name":"b","event_params":{"x":"1"}}])").body,
      R"({"received":2})");
  const std::string uid = std::to_string(player.uid);
  EXPECT_THAT(Kept(),
              testing::ElementsAre(
                  Database::Row{"session", uid, "1", R"({"event_name":"session","custom_user_id":)" + uid + "}"},
                  Database::Row{"a", "", "2", R"({"event_name":"a"})"},
                  Database::Row{"b", "", "2", R"({"event_name":"b","event_params":{"x":"1"}})"}));
}

TEST_F(AnalyticsServer, KeepsTheEventsOfAUserWhoseTokenTheyDoNotCarryWithoutTheUser) {
  GameClient alice(server.Url(), "alice");
  GameClient bob(server.Url(), "bob");
  alice.Login();
  bob.Login();
  const std::string event = fmt::format(R"({{"event_name":"a","custom_user_id":{}}})", alice.uid);
  // No token, another player's, Alice's login token in place of her auth token, and a forged one.
  // Each post is still accepted, but the user id is dropped from both the column and the stored
  // event.
  for (const std::string& token : {std::string(), bob.AuthToken(), alice.token, std::string("forged.token.here")})
    EXPECT_EQ(Post("index.php", event, token).status, 200);
  for (const Database::Row& row : Kept()) {
    EXPECT_EQ(row[1], "") << "kept without a user";
    EXPECT_EQ(row[3], R"({"event_name":"a"})");
  }
  EXPECT_EQ(Kept().size(), 4u);
}

TEST_F(AnalyticsServer, RefusesWhatIsNotAnEventAndKeepsNoneOfThatPost) {
  // The fifth body starts with a good event, which must not be kept either, because its
  // neighbour's name is a number.
  for (const char* body : {"", "garbage", "[1]", R"({"token":"t"})", R"([{"event_name":"a"},{"event_name":3}])",
                           R"({"event_name":"a","custom_user_id":"x"})"})
    EXPECT_EQ(Post("index.php", body).status, 400) << body;
  std::string tooMany = "[";
  // `<=` makes one event more than the limit. Each adds a trailing comma, and the last comma then
  // becomes the closing bracket.
  for (size_t event = 0; event <= AnalyticsService::kMaxEventsPerPost; ++event) tooMany += R"({"event_name":"a"},)";
  tooMany.back() = ']';
  EXPECT_EQ(Post("index.php", tooMany).status, 400);
  EXPECT_THAT(Kept(), testing::IsEmpty());
}

TEST_F(AnalyticsServer, AnswersItsBatchSettingsAndSwitchToATokenedAsk) {
  EXPECT_EQ(Post("spec.php", R"({"token":"t"})").body, R"({"delay":2.5,"buffer":3,"try":4,"enabled":2})");
  EXPECT_EQ(Post("spec.php", "{}").status, 400);
}

}  // namespace
}  // namespace Backend
