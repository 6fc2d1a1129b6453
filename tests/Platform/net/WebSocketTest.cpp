/*
 * Runs WebSocket against an echo server on loopback and checks its states, events and headers. The
 * server answers from its own handlers while the test steps frames, and StepUntilNetwork carries
 * the events across until a condition holds. Recorder turns the events of one socket into a list
 * of strings, so that their order can be compared as a whole. The server obeys a few texts as
 * commands, which lets a test choose how a connection ends.
 */
#include "Platform/net/WebSocket.h"

#include <gmock/gmock.h>

#include <mutex>

#include "Backend/HttpServer.h"
#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "support/platform/Frames.h"

namespace {

/// A websocket server on loopback that echoes every text, remembers the headers it was asked with, and closes with
/// the code that a text "close <code>" names.
class EchoServer {
public:
  // Plain requests get a 404; the second handler decides on each upgrade.
  EchoServer()
      : http(
            0, [](const Backend::Request&) { return Backend::Reply{.status = 404}; },
            [this](const Backend::Request& request, const std::shared_ptr<Backend::SocketPeer>& peer) {
              // Heard() may be copying the list from the test's thread while an upgrade is being
              // noted.
              const std::scoped_lock lock(mutex);
              // Noted before the path is looked at, so refused upgrades are remembered as well.
              heard.push_back(request.headers);
              if (request.path == "/refuse") return Backend::SocketSession{.refusal = {.status = 401}};
              // The callback holds the peer weakly, so that it does not itself keep the connection
              // alive; lock() keeps the peer for the length of one call.
              return Backend::SocketSession{.onText = [weak = std::weak_ptr(peer)](const std::string& text) {
                const auto peer = weak.lock();
                // The prefix is six characters long, so "close 4001" leaves "4001".
                if (text.starts_with("close ")) return peer->Close(std::stoi(text.substr(6)));
                if (text == "drop") return peer->Drop();
                peer->Send("echo " + text);
              }};
            }) {}

  std::string Url(std::string_view path = "/chat") const {
    // Cuts the seven characters of the http scheme and the final slash, 7 + 1 = 8 in all, and puts
    // the ws scheme and the path around the host and port that remain. An address of 22 characters
    // leaves 14.
    return "ws://" + http.Url().substr(7, http.Url().size() - 8) + std::string(path);
  }
  // Returns a copy, so the caller can read it after the lock is released.
  std::vector<std::map<std::string, std::string>> Heard() {
    const std::scoped_lock lock(mutex);
    return heard;
  }

private:
  std::mutex mutex;
  std::vector<std::map<std::string, std::string>> heard;
  // Declared last, so that it is destroyed first: its handlers use the mutex and the list, which
  // must outlive it.
  Backend::HttpServer http;
};

/// What a socket raised, in order.
struct Recorder {
  // The handlers keep the addresses of this recorder and of the socket, so neither may be moved or
  // copied elsewhere while events can come. "open" also notes the state seen from inside the
  // event, which shows that the state changes before the event is raised.
  explicit Recorder(WebSocket& socket) {
    socket.OnOpen.Subscribe([this, &socket] { events.push_back(fmt::format("open {}", EnumName(socket.State()))); });
    socket.OnError.Subscribe([this](const std::string&) { events.push_back("error"); });
    socket.OnClose.Subscribe([this](int code) { events.push_back(fmt::format("close {}", code)); });
    socket.OnMessage.Subscribe([this](const std::string& text) { events.push_back(text); });
  }
  bool Has(std::string_view event) const { return std::ranges::find(events, event) != events.end(); }
  std::vector<std::string> events;
};

TEST(WebSocket, ConnectsWithItsHeadersTalksClosesAndConnectsAgain) {
  EchoServer server;
  WebSocket socket(server.Url(), {{"Authorization", "Bearer old"}, {"channel", "7"}});
  EXPECT_EQ(socket.State(), WebSocketState::Closed);
  // Replaces the value given to the constructor; the server must see just the new one.
  EXPECT_TRUE(socket.SetHeader("Authorization", "Bearer new"));
  Recorder recorder(socket);

  socket.Connect();
  EXPECT_EQ(socket.State(), WebSocketState::Connecting);
  ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Open; }));
  // One entry is added per upgrade, so index 0 is the first connection and index 1 the one after
  // the reconnect. The server gives header names in lower case.
  const auto headers = server.Heard().at(0);
  EXPECT_EQ(headers.at("authorization"), "Bearer new");
  EXPECT_EQ(headers.at("channel"), "7");

  const Task<bool> sent = socket.Send("hi");
  EXPECT_FALSE(sent.IsDone()) << "completion comes from the network thread, on a later frame";
  ASSERT_TRUE(StepUntilNetwork([&] { return recorder.Has("echo hi"); }));
  EXPECT_TRUE(sent.Result());

  socket.Close();
  EXPECT_EQ(socket.State(), WebSocketState::Closing);
  ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Closed; }));
  // On a closed socket the task is done at once with false: no frame is stepped before its result
  // is read.
  EXPECT_FALSE(socket.Send("late").Result());

  // A header set between connections goes out with the next upgrade.
  socket.SetHeader("channel", "8");
  socket.Connect();
  ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Open; }));
  socket.Send("again");
  ASSERT_TRUE(StepUntilNetwork([&] { return recorder.Has("echo again"); }));
  EXPECT_EQ(server.Heard().at(1).at("channel"), "8");
  // The late text left no event, and the second connection is still open, so there is one close.
  EXPECT_THAT(recorder.events, testing::ElementsAre("open Open", "echo hi", "close 1000", "open Open", "echo again"));
}

TEST(WebSocket, AFailureIsAnErrorAndThenAnAbnormalClose) {
  EchoServer server;
  // In the last case substr(5) drops the ws scheme, so the same host, port and path are tried with
  // TLS.
  const struct {
    std::string url;
    std::string why;
    int refusedStatus;
  } cases[] = {
      {server.Url("/refuse"), "the server refuses the upgrade", 401},
      {"ws://127.0.0.1:1/chat", "nothing listens", 0},
      {"ws://chat.example.com/chat", "plain ws leaves the machine", 0},
      {"http://127.0.0.1/chat", "not a websocket address", 0},
      {"wss://" + server.Url().substr(5), "the server speaks no TLS", 0},
  };
  for (const auto& [url, why, refusedStatus] : cases) {
    WebSocket socket(url);
    Recorder recorder(socket);
    socket.Connect();
    ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Closed; })) << why;
    // The whole list is compared, so a failed attempt must raise no "open", one error and one
    // close. 1006 is the code for a connection that ended without a closing handshake.
    EXPECT_THAT(recorder.events, testing::ElementsAre("error", "close 1006")) << why;
    // Only a server that answered can say why it said no.
    EXPECT_EQ(socket.RefusedStatus(), refusedStatus) << why;
  }
}

TEST(WebSocket, ReportsTheServersClosingCodeAndACutConnection) {
  EchoServer server;
  // A closing code from the server is passed on as it is; a dropped connection has none and
  // becomes 1006.
  for (const auto& [text, code] : {std::pair("close 4001", 4001), std::pair("drop", 1006)}) {
    WebSocket socket(server.Url());
    Recorder recorder(socket);
    socket.Connect();
    ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Open; }));
    socket.Send(text);
    ASSERT_TRUE(StepUntilNetwork([&] { return socket.State() == WebSocketState::Closed; })) << text;
    EXPECT_EQ(recorder.events.back(), fmt::format("close {}", code));
  }
}

TEST(WebSocket, RefusesHeadersThatWouldBreakTheRequest) {
  // Two of the three headers hold a line break and are left out, while the good one stays. The
  // refused calls below add nothing either, so the count remains 1.
  WebSocket socket("ws://127.0.0.1/", {{"Good", "a"}, {"Bad", "a\r\nX-Injected: 1"}, {"Bad\nName", "a"}});
  EXPECT_FALSE(socket.SetHeader("channel", "7\n8"));
  EXPECT_FALSE(socket.SetHeader("", "a"));
  EXPECT_EQ(socket.Headers().size(), 1u);
  EXPECT_EQ(socket.Headers().ValueOr("Good"), "a");
}

TEST(WebSocket, DestroyingASocketRaisesNothingMore) {
  EchoServer server;
  int events = 0;
  {
    WebSocket socket(server.Url());
    socket.OnOpen.Subscribe([&] { ++events; });
    socket.OnClose.Subscribe([&](int) { ++events; });
    // The socket goes out of scope while it is still connecting.
    socket.Connect();
  }
  // A second connection through the same server gives the first one's network work time to arrive;
  // a late event would be counted by the end of the three frames.
  WebSocket other(server.Url());
  other.Connect();
  ASSERT_TRUE(StepUntilNetwork([&] { return other.State() == WebSocketState::Open; }));
  StepFrames(3);
  EXPECT_EQ(events, 0);
}

}  // namespace
