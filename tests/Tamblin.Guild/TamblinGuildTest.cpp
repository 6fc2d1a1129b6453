/*
 * Drives the guild client against one local server that plays both the guild service and the push
 * server. A test sets canned replies, runs a call to its end, and compares the parsed reply, the
 * error code and the requests that the server heard. Some calls send a second request, which
 * forwards the chat notice from the first reply to the push address, so the number and order of
 * requests matter as much as the result.
 */
#include "Tamblin.Guild/TamblinGuild.h"

#include <gmock/gmock.h>

#include <mutex>

#include "Backend/HttpServer.h"
#include "Platform/core/Task.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"

namespace {

using Tamblin::Guild::TamblinGuild;
using Code = TamblinGuild::EnumErrorCode;

/// Answers each path with a fixed status and body, and remembers what came.
class CannedServer {
public:
  // The handler runs for the server while the test calls Reply and Heard, so each of the three
  // takes the mutex. A path with no canned reply gets a 404, but it is still recorded.
  CannedServer()
      : http(0, [this](const Backend::Request& request) {
          const std::scoped_lock lock(mutex);
          heard.push_back({request.path, request.body, request.headers.contains("authorization")});
          const auto found = replies.find(request.path);
          return found == replies.end() ? Backend::Reply{.status = 404} : found->second;
        }) {}

  struct Heard {
    std::string path;
    std::string body;
    bool hasToken;
  };

  void Reply(const std::string& path, int status, std::string body) {
    const std::scoped_lock lock(mutex);
    replies[path] = {.status = status, .body = std::move(body)};
  }
  std::vector<Heard> Heard() {
    const std::scoped_lock lock(mutex);
    return heard;
  }
  std::string Url() const { return http.Url(); }

private:
  std::mutex mutex;
  std::map<std::string, Backend::Reply> replies;
  // The word struct is needed because the method Heard hides the type of the same name.
  std::vector<struct Heard> heard;
  // Declared last, so it starts after the members its handler uses and is destroyed before them.
  Backend::HttpServer http;
};

template <class T>
T Finish(Platform::Task<T> task) {
  EXPECT_TRUE(StepUntilNetwork([&] { return task.IsDone(); }));
  return task.Result();
}

class GuildClient : public testing::Test {
protected:
  void SetUp() override {
    // The extra slashes are on purpose: requests must still arrive under /guilds/guild/. The push
    // address below is on the same server, which makes it one that may receive the token.
    Platform::Settings::Override("guildServiceUrl", server.Url() + "guilds//");
    TamblinGuild::SetJWT("Bearer t");
    TamblinGuild::SetPushUrl(server.Url());
  }
  CannedServer server;
};

constexpr const char* kJoined =
    R"({"code":200,"msg":"","data":{"chat_data":{"app_id":"1","channel_id":"4","uid":5,"name":"Ann","message":"",)"
    R"("message_type":52,"extra_param":{"memberID":5,"memberName":"Ann","extra":"dropped"}}}})";

TEST_F(GuildClient, AJoinForwardsItsNoticeAndAFailedForwardingIsTheResult) {
  server.Reply("/guilds/guild/joinGuild", 200, kJoined);
  server.Reply("/push/guildNotice", 200, R"({"code":9003,"msg":"","data":null})");
  const auto [reply, code] = Finish(TamblinGuild::JoinGuild({.guild_id = 4, .uid = 5}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->data->chat_data.message_type, 52);
  // The join itself answered 200, but the push server's 9003 becomes the code. The join's record
  // is still returned beside it.
  EXPECT_EQ(code, Code::NOT_GUILD_USER);
  const auto heard = server.Heard();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].body, R"({"guild_id":4,"uid":5})");
  EXPECT_TRUE(heard[0].hasToken);
  // The notice is rebuilt from known fields, so "extra" from the reply is gone.
  EXPECT_EQ(heard[1].body, R"({"app_id":"1","channel_id":"4","uid":5,"name":"Ann","message":"","message_type":52,)"
                           R"("extra_param":{"memberID":5,"memberName":"Ann"}})");
}

TEST_F(GuildClient, ReadsEveryReplyIntoACodeAndNeverForwardsARoleChange) {
  const struct {
    int status;
    std::string body;
    Code code;
    bool hasRecord;
  } cases[] = {
      {500, R"({"code":9005,"msg":"full","data":null})", Code::MAX_GUILD_USER_COUNT, true},
      {200, "", Code::UNKNOWN, false},
      {200, "<html>", Code::UNKNOWN, false},
      {200, R"({"code":200,"msg":""})", Code::UNKNOWN, false},
      {200, R"({"code":9999,"msg":"","data":null})", static_cast<Code>(9999), true},
  };
  // A readable body decides the code even under status 500, and a number without a name, such as
  // 9999, is passed on as it is. An empty body, one that is not JSON, or one without its data
  // field gives UNKNOWN and no record.
  for (const auto& [status, body, code, hasRecord] : cases) {
    server.Reply("/guilds/guild/guildInfo", status, body);
    const auto [reply, result] = Finish(TamblinGuild::GuildInfo({.guild_id = 4}));
    EXPECT_EQ(result, code) << body;
    EXPECT_EQ(reply.has_value(), hasRecord) << body;
  }

  // GuildInfo took this same body as UNKNOWN for its missing data; a role change carries none and
  // succeeds. Its own path being the last one heard shows that no notice followed.
  server.Reply("/guilds/guild/setUserCoLeader", 200, R"({"code":200,"msg":""})");
  EXPECT_EQ(Finish(TamblinGuild::SetUserCoLeader({.guild_id = 4, .uid = 5, .target_uid = 6})).second, Code::SUCCESS);
  EXPECT_EQ(server.Heard().back().path, "/guilds/guild/setUserCoLeader");
}

TEST_F(GuildClient, TheTokenGoesOnlyToOurOwnServers) {
  server.Reply("/guilds/guild/leaveGuild", 200, kJoined);
  // The reply carries a notice to forward, but this host is not the guild service's, so the
  // forwarding is refused and the code is UNKNOWN although the leave request went out.
  TamblinGuild::SetPushUrl("http://127.0.0.2:1/");
  EXPECT_EQ(Finish(TamblinGuild::LeaveGuild({.guild_id = 4, .uid = 5})).second, Code::UNKNOWN);
  EXPECT_EQ(server.Heard().size(), 1u) << "nothing went to the other address";

  // Slashes are trimmed on both sides of the joint and one is put back.
  EXPECT_EQ(TamblinGuild::Combine("http://a.test//", "//push/x"), "http://a.test/push/x");
  EXPECT_EQ(TamblinGuild::Combine("http://a.test", "push"), "http://a.test/push");
}

}  // namespace
