#include "Backend/auth/AuthService.h"

#include <gmock/gmock.h>

#include "Backend/Server.h"
#include "Platform/Prelude.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"

namespace Backend {
namespace {

HttpResponse Post(const Server& server, std::string body) {
  HttpResponse reply;
  Http::Send({.method = "POST", .url = server.Url() + "auth", .body = std::move(body)}, Lifetime(),
             [&](const HttpResponse& response) { reply = response; });
  Http::WaitUntilIdle();
  StepFrames();
  return reply;
}

TEST(AuthService, AnswersTheAppTokenWithASignedTokenForTheUser) {
  const Server server({.dataFolder = DataFolder::Path()});
  const HttpResponse reply = Post(server, R"({"token":"ferrow-local-app-token","extra_param":{"uid":77}})");
  ASSERT_EQ(reply.status, 200);
  const JsonReader data = JsonReader::Parse(reply.body, "reply")["data"];
  EXPECT_EQ(data["app_id"].Integer(), 1);
  EXPECT_EQ(data["spec_option"].Elements().size(), 3u);
  const std::string jwt = data["jwt"].Text();
  EXPECT_EQ(AuthService().Verify(jwt, std::time(nullptr)), 77);
  EXPECT_THAT(reply.body, testing::Not(testing::HasSubstr("ferrow-local")));

  const struct {
    std::string body;
    int status;
  } refused[] = {
      {R"({"token":"guess","extra_param":{"uid":77}})", 401},
      {R"({"token":"ferrow-local-app-token","extra_param":{"uid":0}})", 400},
      {R"({"token":"ferrow-local-app-token"})", 400},
      {"garbage", 400},
      {std::string(600 << 10, '{'), 413},
  };
  for (const auto& [body, status] : refused) EXPECT_EQ(Post(server, body).status, status) << body.substr(0, 60);
}

TEST(AuthService, RefusesTokensThatAreForgedTamperedOrExpired) {
  const AuthService auth;
  const std::int64_t now = 1'700'000'000;
  const std::string token = auth.Sign(5, now);
  EXPECT_EQ(auth.Verify("Bearer " + token, now + 60), 5);
  EXPECT_EQ(auth.Verify(token, now + 86400), std::nullopt) << "expired";

  std::string tampered = token;
  tampered[token.find('.') + 3] ^= 1;
  const std::string refused[] = {tampered, token.substr(0, token.rfind('.')), "", "a.b.c", token + "x"};
  for (const std::string& bad : refused) EXPECT_EQ(auth.Verify(bad, now), std::nullopt) << bad;

  AuthService::Settings another = AuthService::Settings::FromSettings();
  another.signingKey = "another key";
  EXPECT_EQ(AuthService(another).Verify(token, now), std::nullopt) << "signed with another key";
}

TEST(AuthService, WithoutItsSecretsHandsOutAndAcceptsNoToken) {
  const std::string token = AuthService().Sign(5, std::time(nullptr));
  AuthService::Settings noAppToken = AuthService::Settings::FromSettings();
  noAppToken.appToken.clear();
  AuthService::Settings noKey = AuthService::Settings::FromSettings();
  noKey.signingKey.clear();

  {
    const Server server({.dataFolder = DataFolder::Path(), .auth = noAppToken});
    EXPECT_EQ(Post(server, R"({"token":"","extra_param":{"uid":5}})").status, 503);
  }
  const Server server({.dataFolder = DataFolder::Path(), .auth = noKey});
  EXPECT_EQ(Post(server, R"({"token":"ferrow-local-app-token","extra_param":{"uid":5}})").status, 503);
  const AuthService keyless(noKey);
  EXPECT_EQ(keyless.Verify(keyless.Sign(5, std::time(nullptr)), std::time(nullptr)), std::nullopt);
  EXPECT_EQ(keyless.Verify(token, std::time(nullptr)), std::nullopt);
}

TEST(AuthService, ReadsItsSecretsOnceSoItsHandlersNeverTouchTheGamesSettings) {
  const Server server({.dataFolder = DataFolder::Path()});
  const AuthService asStarted;
  // The game's settings belong to its main thread; the server answers from its own.
  Settings::Override("authAppToken", "changed while serving");
  Settings::Override("authSigningKey", "");
  const HttpResponse reply = Post(server, R"({"token":"ferrow-local-app-token","extra_param":{"uid":8}})");
  ASSERT_EQ(reply.status, 200);
  const std::string jwt = JsonReader::Parse(reply.body, "reply")["data"]["jwt"].Text();
  EXPECT_EQ(asStarted.Verify(jwt, std::time(nullptr)), 8);
}

}  // namespace
}  // namespace Backend
