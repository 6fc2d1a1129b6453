#include "Platform/net/Http.h"

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <unistd.h>

#include <future>

#include "Platform/Prelude.h"
#include "Platform/net/Reachability.h"
#include "support/platform/Frames.h"

namespace {

using testing::HasSubstr;

/// A loopback socket that takes connections but says nothing until it is told to.
class Server {
public:
  Server() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 8) == 0 &&
                getsockname(listener, generic, &size) == 0);
    url = fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port));
  }
  ~Server() {
    shutdown(listener, SHUT_RDWR);
    if (heard.valid()) heard.wait();
    close(listener);
  }

  /// Reads one request up to `ending`, replies and hangs up.
  void Answer(std::string reply, std::string ending = "\r\n\r\n") {
    heard = std::async(std::launch::async, [=, this] {
      const int connection = accept(listener, nullptr, nullptr);
      std::string request;
      for (char byte; !request.ends_with(ending) && read(connection, &byte, 1) == 1;) request += byte;
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
      return request;
    });
  }

  std::string url;
  std::future<std::string> heard;

private:
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
};

HttpResponse Fetch(HttpRequest request) {
  const Task<HttpResponse> reply = Http::Send(std::move(request));
  Http::WaitUntilIdle();
  EXPECT_FALSE(reply.IsDone()) << "A reply must wait for a frame";
  StepFrames();
  return reply.Result();
}

TEST(Http, CarriesARequestAndItsReplyOnFramesAlone) {
  Server server;
  const std::string body("a\0end", 5);
  server.Answer("HTTP/1.1 201 Created\r\nX-Stamp:  7 \r\nContent-Length: 2\r\n\r\nok", body);
  const Task<HttpResponse> reply = Http::Send({.method = "PUT",
                                               .url = server.url + "/save?n=" + Http::Escape("é &"),
                                               .headers = {{"Token", "t"}},
                                               .body = body});
  EXPECT_EQ(Http::InFlightCount(), 1);
  while (!reply.IsDone()) StepFrames();

  const HttpResponse response = reply.Result();
  EXPECT_TRUE(response.IsSuccess());
  EXPECT_EQ(response.body, "ok");
  EXPECT_EQ(response.headers.ValueOr("x-stamp"), "7");
  EXPECT_THAT(server.heard.get(),
              testing::AllOf(HasSubstr("PUT /save?n=%C3%A9%20%26 "), HasSubstr("\r\nToken: t\r\n")));
  EXPECT_EQ(Http::InFlightCount(), 0);
}

TEST(Http, TellsWhatWentWrong) {
  const struct {
    std::string reply;
    HttpError error;
    int status;
  } cases[] = {
      {"HTTP/1.1 503 Busy\r\n\r\n", HttpError::None, 503},
      {"HTTP/1.1 302 Found\r\nLocation: http://a.test/\r\n\r\n", HttpError::None, 302},
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut", HttpError::ConnectionFailed, 0},
      {"HTTP/1.1 200 OK\r\n\r\n" + std::string(2000, 'x'), HttpError::ReplyTooLarge, 0},
      {"HTTP/1.1 200 OK\r\nX: " + std::string(2000, 'x') + "\r\n\r\n", HttpError::ReplyTooLarge, 0},
  };
  for (const auto& [reply, error, status] : cases) {
    Server server;
    server.Answer(reply);
    const HttpResponse response = Fetch({.url = server.url, .maxReplyBytes = 1000});
    EXPECT_EQ(std::tuple(response.error, response.status, response.body), std::tuple(error, status, "")) << reply;
    EXPECT_FALSE(response.IsSuccess());
  }
  const Server silent;
  EXPECT_EQ(Fetch({.url = silent.url, .timeoutSeconds = 0.02f}).error, HttpError::TimedOut);
}

TEST(Http, RefusesUnsafeRequests) {
  const HttpRequest requests[] = {
      {.url = "http://a.test/"},
      {.url = "http://127.0.0.1.a.test/"},
      {.url = "http://localhost@a.test/"},
      {.url = "file:///etc/passwd"},
      {.url = "localhost"},
      {.url = "http://localhost/\r\nX: 1"},
      {.url = "http://localhost/", .headers = {{"Name", "a\r\nX: 1"}}},
      {.url = "http://localhost/", .headers = {{"X: 1\nName", "a"}}},
      {.method = "GET / HTTP/1.1\r\nX:", .url = "http://localhost/"},
  };
  for (const HttpRequest& request : requests) EXPECT_EQ(Fetch(request).error, HttpError::BadRequest) << request.url;
}

TEST(Http, CuttingTheNetworkFailsRequestsOldAndNew) {
  const Server silent;
  const Task<HttpResponse> underWay = Http::Send({.url = silent.url});
  StepFrames();
  Reachability::Set(false);
  EXPECT_EQ(Fetch({.url = silent.url}).error, HttpError::Offline);
  EXPECT_EQ(underWay.Result().error, HttpError::Offline);

  Reachability::Set(true);
  Server server;
  server.Answer("HTTP/1.1 200 OK\r\n\r\n");
  EXPECT_TRUE(Fetch({.url = server.url}).IsSuccess());
}

TEST(Http, AReplyNeverReachesAReissuedOwnerAndACallbackMaySendAgain) {
  Reachability::Set(false);
  const HttpRequest request{.url = "http://localhost/"};
  Node& pooled = Node::Create("Pooled");
  Http::Send(request, Lease<Node>(pooled), [](const HttpResponse&) { ADD_FAILURE(); });
  pooled.EndLeases();

  int replies = 0;
  const Http::Callback retry = [&](const HttpResponse&) {
    ++replies;
    Http::Send(request, {}, retry);
  };
  Http::Send(request, {}, retry);
  StepFrames(3);
  EXPECT_EQ(replies, 3);
}

}  // namespace
