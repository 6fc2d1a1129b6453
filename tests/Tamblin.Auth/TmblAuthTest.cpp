/*
 * Checks how the client trades a user id and login token for a signed service token. An exchange
 * starts once both are known for the same user, and its result is announced to subscribers; a
 * change of user or a logout drops the token and abandons the exchange. The fixture records these
 * announcements in one list, so tests can compare their order as well. Besides the real backend
 * there is a small socket server that repeats one reply, used to count tries and to send broken
 * answers.
 */
#include "Tamblin.Auth/TmblAuth.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Backend/GameClient.h"
#include "Backend/Server.h"
#include "Platform/core/Time.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace {

/// Steps the frames of `seconds`, holding each one while a request is in flight, as a device whose frames outrun the
/// network would see replies in time. For counting tries; never for a server that does not answer.
void StepHoldingForReplies(float seconds) {
  // The wait per frame is capped at 50 sleeps of a millisecond, so a request that stays unanswered
  // slows the stepping down but cannot stop it.
  for (int frame = 0; frame < RoundToInt(seconds * Time::kFramesPerSecond); ++frame) {
    for (int wait = 0; Http::InFlightCount() > 0 && wait < 50; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    StepFrames();
  }
}

using namespace Tamblin::Auth;

/// Gives every connection the same reply and counts them.
class RepeatingServer {
public:
  // The listening socket already exists here, made by its member initialiser. The port is left at
  // zero, so the system picks one and getsockname has to read it back for the address. The thread
  // starts last, when the socket is listening and the address is complete.
  explicit RepeatingServer(std::string reply) : reply(std::move(reply)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 16) == 0 &&
                getsockname(listener, generic, &size) == 0);
    url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
    thread = std::thread([this] { Serve(); });
  }
  ~RepeatingServer() {
    // Shutting the socket down makes the blocked accept fail, which ends the loop in Serve. The
    // socket is closed after the join, so its number cannot be reused while the thread still works
    // with it.
    shutdown(listener, SHUT_RDWR);
    thread.join();
    close(listener);
  }

  std::string url;
  std::atomic<int> heard = 0;

private:
  void Serve() {
    for (int connection; (connection = accept(listener, nullptr, nullptr)) >= 0;) {
      std::string request;
      // The exchange body ends in two closing braces, which marks the end of the request without
      // parsing its headers. Reading up to there matters, since closing a connection with unread
      // data could reset it and lose the reply.
      for (char byte; !request.ends_with("}}") && read(connection, &byte, 1) == 1;) request += byte;
      // Counted before the reply is sent, so a client that has its answer finds itself included.
      ++heard;
      // Without this flag, a client that has already hung up would end the test process with a
      // signal.
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
    }
  }

  const std::string reply;
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  std::thread thread;
};

/// Steps frames, letting each request in flight finish first as a slow frame would.
bool StepUntilAuthorised() {
  // Waiting inside the condition means that a reply is never missed just because the frames ran
  // faster than the network.
  return StepUntil(
      [] {
        Http::WaitUntilIdle();
        return TmblAuth::AuthData().has_value();
      },
      2);
}

std::string HttpReply(std::string_view status, std::string_view body) {
  // The length is taken from the body, so these replies are complete; a cut-off reply has to be
  // written out by hand.
  return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\n\r\n{}", status, body.size(), body);
}

class Auth : public testing::Test {
protected:
  // Subscribes before a test sets any user, so the list holds the announcements from the start.
  // The token differs from run to run, so just its first seven characters, "Bearer ", are kept.
  void SetUp() override {
    TmblAuth::OnUID->Subscribe([this](std::int64_t uid) { heard.push_back(fmt::format("uid {}", uid)); });
    TmblAuth::OnAuth->Subscribe(
        [this](const AuthData& data) { heard.push_back("auth " + data.BearerJWT.substr(0, 7)); });
    TmblAuth::OnAuthClear->Subscribe([this] { heard.push_back("clear"); });
  }

  void UseBackend() {
    backend.emplace(Backend::Server::Options{.dataFolder = DataFolder::Path()});
    PointAt(backend->Url());
  }
  static void PointAt(const std::string& url) { Settings::Override("tamblinAuthUrlProduction", url); }

  /// A player of the backend's game server, whose login token the client now holds, as after a login.
  std::int64_t Player(std::string device) {
    Backend::GameClient client(backend->Url(), std::move(device));
    client.Login();
    TmblAuth::SetLoginToken(client.uid, client.token);
    return client.uid;
  }

  // Has the backend check the signature and return the user it was issued for. A token must be
  // present, so tests first assert that the client is authorised.
  std::optional<std::int64_t> TokenUser() const {
    // By the clock the backend signs with: time() can lag it by a tick and read the second before.
    return backend->Auth().Verify(TmblAuth::AuthData()->BearerJWT, backend->Auth().Now());
  }

  std::optional<Backend::Server> backend;
  std::vector<std::string> heard;
};

TEST_F(Auth, ExchangesTheUserIdForASignedTokenAndLogsOut) {
  UseBackend();
  const std::int64_t uid = Player("phone");
  TmblAuth::SetUID(uid);
  // Setting the same id again must change nothing: the list checked below has a single entry for
  // it.
  TmblAuth::SetUID(uid);
  ASSERT_TRUE(StepUntilAuthorised());
  EXPECT_EQ(TokenUser(), uid);
  EXPECT_EQ(TmblAuth::AuthData()->AppId, 1);
  EXPECT_THAT(TmblAuth::AuthData()->GetSpecOptionValue("chat_guild_wss_url"),
              testing::Optional(testing::StartsWith("ws://127.0.0.1:")));

  int lateCalls = 0;
  TmblAuth::OnAuth->Subscribe([&](const AuthData&) { ++lateCalls; });
  EXPECT_EQ(lateCalls, 1) << "a late listener hears the current token at once";

  TmblAuth::SetUID(0);
  TmblAuth::SetUID(0);
  // The id is announced before the token is cleared, and the second logout adds nothing.
  EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("uid {}", uid), "auth Bearer ", "uid 0", "clear"}));
  EXPECT_FALSE(TmblAuth::AuthData());
  EXPECT_EQ(lateCalls, 1);
}

TEST_F(Auth, AsksOnlyOnceTheLoginTokenOfTheUserIsKnown) {
  UseBackend();
  Backend::GameClient first(backend->Url(), "first");
  Backend::GameClient second(backend->Url(), "second");
  first.Login();
  second.Login();
  TmblAuth::SetUID(first.uid);
  // The token belongs to another user than the current id, so no exchange may start.
  TmblAuth::SetLoginToken(second.uid, second.token);
  StepSecondsWithReplies(1);
  EXPECT_EQ(Http::InFlightCount(), 0);
  EXPECT_FALSE(TmblAuth::AuthData()) << "another user's login token proves nothing";

  // The id was set earlier, so here it is the arrival of the matching token that starts the
  // exchange.
  TmblAuth::SetLoginToken(first.uid, first.token);
  ASSERT_TRUE(StepUntilAuthorised());
  EXPECT_EQ(TokenUser(), first.uid);
}

TEST_F(Auth, AChangeOfUserDropsTheOldTokenAndOnlyTheLastExchangeApplies) {
  UseBackend();
  std::vector<Backend::GameClient> players;
  for (const char* device : {"one", "two", "three"}) {
    players.emplace_back(backend->Url(), device);
    players.back().Login();
  }
  // The login token is handed over first, so the exchange can start as soon as the id changes.
  const auto signIn = [](const Backend::GameClient& player) {
    TmblAuth::SetLoginToken(player.uid, player.token);
    TmblAuth::SetUID(player.uid);
  };
  signIn(players[0]);
  ASSERT_TRUE(StepUntilAuthorised());
  signIn(players[1]);
  EXPECT_FALSE(TmblAuth::AuthData()) << "user one's token must not be handed out for user two";
  // No frame is stepped since user two signed in, so that user's exchange cannot have been applied
  // yet.
  signIn(players[2]);
  ASSERT_TRUE(StepUntilAuthorised());
  // Leaves time for a late answer to user two's exchange, which would otherwise go unnoticed.
  StepSeconds(0.5f);
  EXPECT_EQ(TokenUser(), players[2].uid);
  // There is one "clear" for two changes of user, because user two never held a token that could
  // be dropped.
  EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("uid {}", players[0].uid), "auth Bearer ",
                                             fmt::format("uid {}", players[1].uid), "clear",
                                             fmt::format("uid {}", players[2].uid), "auth Bearer "}));
}

TEST_F(Auth, LoggingOutCancelsAnExchangeUnderWay) {
  UseBackend();
  const std::int64_t uid = Player("phone");
  TmblAuth::SetUID(uid);
  // One frame gets the exchange going, so the logout meets it under way.
  StepFrames();
  TmblAuth::SetUID(0);
  StepSeconds(1);
  EXPECT_FALSE(TmblAuth::AuthData());
  // No "clear" is expected, since no token had been received.
  EXPECT_EQ(heard, (std::vector<std::string>{fmt::format("uid {}", uid), "uid 0"}));
}

TEST_F(Auth, WithTheServiceDownTriesTenTimesFiveSecondsApartWithoutHoldingAFrame) {
  RepeatingServer down(HttpReply("503 Busy", ""));
  PointAt(down.url);
  TmblAuth::SetLoginToken(7, "a login token");
  TmblAuth::SetUID(7);
  StepHoldingForReplies(0.1f);
  EXPECT_EQ(down.heard, 1);
  // 0.1 + 4.8 = 4.9 seconds have passed, just short of the second try; the next half second takes
  // the time beyond five.
  StepHoldingForReplies(4.8f);
  EXPECT_EQ(down.heard, 1);
  StepHoldingForReplies(0.5f);
  EXPECT_EQ(down.heard, 2);
  // Ten tries five seconds apart are over after 45 seconds, so the remaining time would reveal an
  // eleventh.
  StepHoldingForReplies(60);
  EXPECT_EQ(down.heard, 10);
  EXPECT_FALSE(TmblAuth::AuthData());

  // A closed port and a server that never answers: frames go on.
  for (const std::string& url : {LoopbackServer().url, std::string()}) {
    LoopbackServer silent;
    PointAt(url.empty() ? silent.url : url);
    // Each pass needs a new user, because setting the same id again does nothing. Both calls
    // arrive at the same number, as the id changes in the second: after user 7 they both use 8.
    TmblAuth::SetLoginToken(TmblAuth::UID() + 1, "a login token");
    TmblAuth::SetUID(TmblAuth::UID() + 1);
    // A frame that waited for the reply would wait out the request's time limit of half a minute.
    const auto start = std::chrono::steady_clock::now();
    StepFrames(120);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(TmblAuth::AuthData());
  }
  // Logging out also ends the tries still pending for the last user.
  TmblAuth::SetUID(0);
}

TEST_F(Auth, BadRepliesCauseNoCrashAndUnreadableOnesAreNotRetried) {
  // A complete reply with unusable content is final, as asking again would bring the same. A
  // connection that breaks off before the promised 99 bytes, or an answer that is not HTTP, counts
  // as a failed try and is repeated up to ten times.
  const struct {
    std::string reply;
    int tries;
  } cases[] = {
      {HttpReply("200 OK", "garbage"), 1},
      {HttpReply("200 OK", R"({"data":{"app_id":1,"jwt":"j","spec_option":{}}})"), 1},
      {"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{\"data\":", 10},
      {"not http at all", 10},
  };
  for (const auto& [reply, tries] : cases) {
    RepeatingServer server(reply);
    PointAt(server.url);
    TmblAuth::SetLoginToken(TmblAuth::UID() + 1, "a login token");
    TmblAuth::SetUID(TmblAuth::UID() + 1);
    // Long enough for all ten tries, the last of which comes after 45 seconds.
    StepHoldingForReplies(60);
    EXPECT_EQ(server.heard, tries) << reply;
    EXPECT_FALSE(TmblAuth::AuthData());
  }
  EXPECT_THAT(heard, testing::Not(testing::Contains(testing::StartsWith("auth"))));
}

TEST_F(Auth, AnUnreadableReplyClearsWhatSubscribersHold) {
  EXPECT_TRUE(TmblAuth::SetAuthJson(R"({"data":{"app_id":7,"jwt":"j","spec_option":[]}})"));
  // An empty text is refused but leaves the current token alone, unlike the readable "{}" below,
  // which lacks the data and clears it.
  EXPECT_FALSE(TmblAuth::SetAuthJson(""));
  EXPECT_TRUE(TmblAuth::AuthData());
  EXPECT_FALSE(TmblAuth::SetAuthJson("{}"));
  EXPECT_FALSE(TmblAuth::AuthData());
  EXPECT_EQ(heard, (std::vector<std::string>{"auth Bearer ", "clear"}));
}

TEST_F(Auth, WithoutAnAppTokenTheIdStillChangesButNothingIsAsked) {
  RepeatingServer server(HttpReply("200 OK", "{}"));
  PointAt(server.url);
  Settings::Override("tamblinAuthToken", "");
  EXPECT_EQ(TmblAuth::Token(), std::nullopt);
  TmblAuth::SetLoginToken(9, "a login token");
  TmblAuth::SetUID(9);
  StepSeconds(1);
  // The id is kept and announced without an exchange, so other listeners to the user id still
  // work.
  EXPECT_EQ(TmblAuth::UID(), 9);
  EXPECT_EQ(server.heard, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"uid 9"}));
}

TEST_F(Auth, WithNoServiceAddressTheIdChangesAndNothingIsLogged) {
  PointAt("");
  Settings::Override("serverUrl", "");
  TmblAuth::SetUID(9);
  // Covers several of the five-second intervals, so repeated tries would have had time to begin.
  StepSeconds(30);
  EXPECT_EQ(TmblAuth::UID(), 9);
  EXPECT_FALSE(TmblAuth::AuthData());
  EXPECT_EQ(Http::InFlightCount(), 0);
}

TEST_F(Auth, TheDevelopmentServerIsUsedWhenChosen) {
  UseBackend();
  // Points the production address at a port where no backend runs, so a token can just come from
  // the development address.
  PointAt("http://127.0.0.1:1");
  Settings::Override("tamblinAuthUrlDev", backend->Url());
  // The server is chosen before the id is set, since setting the id starts the exchange.
  TmblAuth::SetServer(EnumServer::DEV);
  const std::int64_t uid = Player("phone");
  TmblAuth::SetUID(uid);
  ASSERT_TRUE(StepUntilAuthorised());
  EXPECT_EQ(TokenUser(), uid);
}

}  // namespace
