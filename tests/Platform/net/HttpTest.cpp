/*
 * Sends requests to a server on loopback and checks what comes back, and when. Network work goes
 * on between frames, but a reply becomes visible only once a frame is stepped, so the tests either
 * step until the task is done or go through Fetch. Refused and offline requests take that same
 * path. The network switch in Reachability is shared by the whole process, so the tests that use
 * it depend on the order of its calls.
 */
#include "Platform/net/Http.h"

#include <gmock/gmock.h>
#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/net/Reachability.h"
#include "Platform/scene/Node.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace {

using testing::HasSubstr;

// Waits for the network to finish before stepping, so that the check in between proves the reply
// is held back for the frame and is not merely slow. Requests refused at once pass through here
// too, so their errors also wait for a frame.
HttpResponse Fetch(HttpRequest request) {
  const Task<HttpResponse> reply = Http::Send(std::move(request));
  Http::WaitUntilIdle();
  EXPECT_FALSE(reply.IsDone()) << "A reply must wait for a frame";
  StepFrames();
  return reply.Result();
}

TEST(Http, CarriesARequestAndItsReplyOnFramesAlone) {
  LoopbackServer server;
  // The length is given because the body holds a zero byte; built from the literal alone, the
  // string would end after "a".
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
  // The name is found whatever its case, and the spaces around the value are gone.
  EXPECT_EQ(response.headers.ValueOr("x-stamp"), "7");
  // The é is two bytes in UTF-8, C3 and A9, and each is escaped by itself.
  EXPECT_THAT(server.heard.get(),
              testing::AllOf(HasSubstr("PUT /save?n=%C3%A9%20%26 "), HasSubstr("\r\nToken: t\r\n")));
  EXPECT_EQ(Http::InFlightCount(), 0);
}

TEST(Http, TellsWhatWentWrong) {
  // A status such as 503 is a reply and not an error, and a 302 is handed over without being
  // followed. A body cut at 3 of its 9 bytes, or 2000 bytes against the limit of 1000, in body or
  // header, leaves status 0 and no partial text.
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
    LoopbackServer server;
    server.Answer(reply);
    const HttpResponse response = Fetch({.url = server.url, .maxReplyBytes = 1000});
    EXPECT_EQ(std::tuple(response.error, response.status, response.body), std::tuple(error, status, "")) << reply;
    EXPECT_FALSE(response.IsSuccess());
  }
  // Nothing is set for it to answer, so the timeout alone ends the request.
  const LoopbackServer silent;
  EXPECT_EQ(Fetch({.url = silent.url, .timeoutSeconds = 0.02f}).error, HttpError::TimedOut);
}

TEST(Http, RefusesUnsafeRequests) {
  // The first hosts lie outside the machine, though two start like loopback: what stands before an
  // @ is user information, not the host. The later ones carry line breaks in the address, a
  // header's value, a header's name or the method, which would add lines to the request.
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
  const LoopbackServer silent;
  const Task<HttpResponse> underWay = Http::Send({.url = silent.url});
  // Puts the first request under way before the network is cut.
  StepFrames();
  Reachability::Set(false);
  EXPECT_EQ(Fetch({.url = silent.url}).error, HttpError::Offline);
  EXPECT_EQ(underWay.Result().error, HttpError::Offline);

  Reachability::Set(true);
  LoopbackServer server;
  server.Answer("HTTP/1.1 200 OK\r\n\r\n");
  EXPECT_TRUE(Fetch({.url = server.url}).IsSuccess());
}

TEST(Http, AReplyNeverReachesAReissuedOwnerAndACallbackMaySendAgain) {
  // While offline a request fails without any server, so callbacks come frame by frame.
  Reachability::Set(false);
  const HttpRequest request{.url = "http://localhost/"};
  Node& pooled = Node::Create("Pooled");
  Http::Send(request, Lease<Node>(pooled), [](const HttpResponse&) { ADD_FAILURE(); });
  // The node still exists, but its lease is over, so the reply must be dropped.
  pooled.EndLeases();

  int replies = 0;
  const Http::Callback retry = [&](const HttpResponse&) {
    ++replies;
    Http::Send(request, {}, retry);
  };
  Http::Send(request, {}, retry);
  StepFrames(3);
  // A request sent from a callback is answered on the next frame and not in the same one, so three
  // frames give three replies.
  EXPECT_EQ(replies, 3);
}

}  // namespace
