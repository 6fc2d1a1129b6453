/*
 * Checks the HTTP helper against small loopback servers that give one raw reply and keep the
 * request they heard. Each call returns a task, and Finish steps frames until it is done and hands
 * out the response. Failures of the exchange come back as a response with Success false, while a
 * request that is refused before sending surfaces as an exception from the task.
 */
#include "Tamblin.Network/WebRequest.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <fstream>

#include "Platform/Prelude.h"
#include "Platform/core/Task.h"
#include "Platform/net/Http.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace {

using namespace Tamblin::Network;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// An exception kept in the task comes out of Result, which is how the refusals further down reach
// their EXPECT_THROW.
template <class T>
T Finish(const Task<T>& task) {
  // Headless frames outrun the loopback server, so each frame first lets the requests in flight land.
  EXPECT_TRUE(StepUntil(
      [&] {
        Http::WaitUntilIdle();
        return task.IsDone();
      },
      5));
  return task.Result();
}

/// An address where nothing listens any more.
std::string ClosedAddress() { return LoopbackServer().url; }

TEST(WebRequest, PostsJsonWithItsHeadersAndAnEmptyBodyAsAnEmptyObject) {
  LoopbackServer server;
  server.Answer("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndone", "\r\n\r\n{}");
  // Of the three headers only X-Kept is sent: one with an empty value or an empty name is left
  // out. The empty body goes out as {}, hence the Content-Length of 2.
  const ResponsePost response = Finish(
      WebRequest::Post(server.url + "/auth", "", CustomHeader{{"X-Kept", "1"}, {"X-Empty", ""}, {"", "nameless"}}));

  EXPECT_TRUE(response.Success);
  EXPECT_EQ(response.ResponseCode, 200);
  EXPECT_EQ(response.Text, "done");
  EXPECT_THAT(server.heard.get(), AllOf(HasSubstr("POST /auth "), HasSubstr("\r\nContent-Type: application/json\r\n"),
                                        HasSubstr("\r\nX-Kept: 1\r\n"), Not(HasSubstr("X-Empty")),
                                        Not(HasSubstr("nameless")), HasSubstr("Content-Length: 2\r\n")));
}

TEST(WebRequest, ACustomContentTypeReplacesTheJsonOne) {
  LoopbackServer server;
  server.Answer("HTTP/1.1 200 OK\r\n\r\n", "\r\n\r\n{\"a\":1}");
  // The header name is in lower case on purpose: it must be recognised as the content type in any
  // case, or both would be sent.
  Finish(WebRequest::Post(server.url, R"({"a":1})", CustomHeader{{"content-type", "text/plain"}}));
  const std::string heard = server.heard.get();
  EXPECT_THAT(heard, AllOf(HasSubstr("content-type: text/plain\r\n"), Not(HasSubstr("application/json"))));
}

TEST(WebRequest, AnErrorStatusKeepsItsBodyAndCodeForTheCaller) {
  LoopbackServer server;
  server.Answer("HTTP/1.1 500 Oops\r\nContent-Length: 15\r\n\r\n{\"error\":\"bad\"}");
  const ResponsePost response = Finish(WebRequest::Post(server.url));
  // A failed Post keeps the body, so the caller can read the server's error text; a failed Get
  // drops it.
  EXPECT_EQ(std::tuple(response.Success, response.ResponseCode, response.Text),
            std::tuple(false, 500, R"({"error":"bad"})"));
}

TEST(WebRequest, GetKeepsTheBytesOnlyOnSuccess) {
  LoopbackServer server;
  // The length is given because the body holds a zero byte, where a plain literal would end. The
  // head takes 38 bytes and the body 3.
  server.Answer(std::string("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\na\0b", 41));
  const ResponseGet got = Finish(WebRequest::Get(server.url));
  EXPECT_TRUE(got.Success);
  EXPECT_EQ(got.Text(), std::string("a\0b", 3));

  LoopbackServer missing;
  missing.Answer("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone");
  const ResponseGet failed = Finish(WebRequest::Get(missing.url));
  // The body "gone" is not kept: Data is unset, and Text gives an empty string instead of failing.
  EXPECT_EQ(std::tuple(failed.Success, failed.ResponseCode, failed.Data.has_value(), failed.Text()),
            std::tuple(false, 404, false, ""));
}

TEST(WebRequest, GetTextureDecodesAPictureAndKeepsNothingOtherwise) {
  Texture picture({2, 1});
  // Just one of the two pixels is set, so a picture decoded in the wrong order would not compare
  // equal.
  picture.SetPixel({1, 0}, {10, 20, 30, 255});
  // The process id keeps test runs side by side from writing the same file.
  const std::string path = testing::TempDir() + "web-request-picture-" + std::to_string(getpid()) + ".png";
  picture.SavePng(path);
  std::ifstream file(path, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  LoopbackServer server;
  server.Answer(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", png.size()) + png);
  const ResponseGetTexture got = Finish(WebRequest::GetTexture(server.url));
  ASSERT_TRUE(got.Success);
  EXPECT_EQ(got.Texture, picture);
  EXPECT_EQ(got.Data, png);

  // The first reply has a good status but no picture in it. Success is false while the code stays
  // 200, so a caller has to test Success and not the code.
  const std::pair<std::string, int> failures[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnot a png", 200},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 404},
  };
  for (const auto& [reply, code] : failures) {
    LoopbackServer failing;
    failing.Answer(reply);
    const ResponseGetTexture failed = Finish(WebRequest::GetTexture(failing.url));
    EXPECT_EQ(std::tuple(failed.Success, failed.ResponseCode, failed.Texture.has_value(), failed.Data.has_value()),
              std::tuple(false, code, false, false));
  }
}

TEST(WebRequest, AnUnreachableHostFailsOnceWithNoCode) {
  // The server that owned this address is already gone. No status line ever arrives, so the code
  // stays 0.
  const ResponsePost response = Finish(WebRequest::Post(ClosedAddress()));
  EXPECT_EQ(std::tuple(response.Success, response.ResponseCode), std::tuple(false, 0));
}

TEST(WebRequest, RefusesLineBreaksInHeadersAndUnsafeAddressesBeforeSending) {
  const std::pair<std::string, CustomHeader> refused[] = {
      {"http://127.0.0.1:1/", CustomHeader{{"Authorization", "Bearer x\r\nX-Injected: 1"}}},
      {"http://127.0.0.1:1/", CustomHeader{{"X-A\nB", "1"}}},
      {"http://example.test/", CustomHeader{}},
  };
  // A line break is refused in a header's value and in its name, and so is plain http to a host
  // other than this machine. Post still returns a task each time, and the exception appears when
  // the result is read.
  for (const auto& [url, headers] : refused) {
    const Task<ResponsePost> task = WebRequest::Post(url, "{}", headers);
    EXPECT_THROW(Finish(task), std::invalid_argument) << url;
  }
}

TEST(WebRequest, ASuccessIsACompletedExchangeWithAGoodStatus) {
  // 204 counts although it has no body, a redirect does not, and an exchange that ended in an
  // error fails without a status.
  EXPECT_TRUE(WebRequest::IsSuccess({.status = 204}));
  EXPECT_FALSE(WebRequest::IsSuccess({.status = 302}));
  EXPECT_FALSE(WebRequest::IsSuccess({.error = HttpError::ReplyTooLarge}));
}

}  // namespace
