/*
 * Tests the sign-in exchange, in which a player's login token and the app's token buy a signed
 * token for the other services, and the signing keys behind it. Requests go over HTTP to a server
 * made for each test, while tokens are also checked directly against its service object. Hand-made
 * tokens are signed with the server's real key, read from its data folder, so that each is refused
 * for its claims and not for its signature.
 */
#include "Backend/auth/AuthService.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "Backend/Server.h"
#include "Backend/SigningKeys.h"
#include "Backend/auth/Jwt.h"
#include "GameClient.h"
#include "Platform/Prelude.h"
#include "Platform/net/Http.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"

namespace Backend {
namespace {

// Blocks until the reply is in: the frames stepped after the transfer run the callback that fills
// the local `reply`.
HttpResponse Post(const Server& server, std::string body, std::string loginToken = "") {
  HttpRequest request{.method = "POST", .url = server.Url() + "auth", .body = std::move(body)};
  if (!loginToken.empty()) request.headers["Authorization"] = "Bearer " + loginToken;
  HttpResponse reply;
  Http::Send(std::move(request), Lifetime(), [&](const HttpResponse& response) { reply = response; });
  Http::WaitUntilIdle();
  StepFrames();
  return reply;
}

// The body of an exchange. The user id in it is only a claim, which the login token in the header
// has to prove.
std::string Exchange(std::int64_t uid, std::string_view appToken = "ferrow-local-app-token") {
  return Json{{"token", appToken}, {"extra_param", {{"uid", uid}}}}.dump();
}

// Gives each test a server of its own over the test's data folder.
class AuthServer : public testing::Test {
protected:
  GameClient SignedIn(std::string device) const {
    GameClient client(server.Url(), std::move(device));
    client.Login();
    return client;
  }

  Server server{{.dataFolder = DataFolder::Path()}};
};

TEST_F(AuthServer, GivesATokenOnlyForTheUserIdThatTheLoginTokenProves) {
  const GameClient alice = SignedIn("alice");
  const GameClient bob = SignedIn("bob");
  const HttpResponse reply = Post(server, Exchange(alice.uid), alice.token);
  ASSERT_EQ(reply.status, 200);
  const JsonReader data = JsonReader::Parse(reply.body, "reply")["data"];
  EXPECT_EQ(data["app_id"].Integer(), 1);
  EXPECT_EQ(data["spec_option"].Elements().size(), 3u);
  // Verifying the issued token must lead back to the same user id, which ties the reply to Alice
  // and not merely to a well-formed token.
  EXPECT_EQ(server.Auth().Verify(data["jwt"].Text(), server.Auth().Now()), alice.uid);
  EXPECT_THAT(reply.body, testing::Not(testing::HasSubstr("ferrow-local")));

  // A missing or wrong proof is a 401 and a malformed body a 400. The third row offers the token
  // that this exchange itself issues, which cannot stand in for a login token. The last body is
  // 614400 bytes of broken JSON, and the 413 shows that its size is judged before its syntax.
  const struct {
    std::string body;
    std::string loginToken;
    int status;
  } refused[] = {
      {Exchange(alice.uid), "", 401},
      {Exchange(bob.uid), alice.token, 401},
      {Exchange(alice.uid), alice.AuthToken(), 401},
      {Exchange(alice.uid, "guess"), alice.token, 401},
      {Exchange(0), alice.token, 400},
      {R"({"token":"ferrow-local-app-token"})", alice.token, 400},
      {"garbage", alice.token, 400},
      {std::string(600 << 10, '{'), alice.token, 413},
  };
  for (const auto& [body, loginToken, status] : refused)
    EXPECT_EQ(Post(server, body, loginToken).status, status) << body.substr(0, 60);
}

TEST_F(AuthServer, RefusesWithA401EveryTokenItDidNotSignForAKnownPlayer) {
  const GameClient alice = SignedIn("alice");
  const AuthService& auth = server.Auth();
  const std::int64_t now = std::time(nullptr);
  const std::string token = auth.Sign(alice.uid, now);
  // The token is accepted with the "Bearer " prefix here and without it in the next check, which
  // fails only because a day has passed.
  EXPECT_EQ(auth.Verify("Bearer " + token, now + 60), alice.uid);
  EXPECT_EQ(auth.Verify(token, now + 86400), std::nullopt) << "expired";

  std::string tampered = token;
  // Changes the third character after the first dot, which lies in the claims, so the signature no
  // longer fits them.
  tampered[token.find('.') + 3] ^= 1;
  // Starts from claims that would pass and overrides just the ones given, so each row below
  // differs from a good token in a single respect.
  const auto signedWith = [&](std::string_view key, Json claims) {
    Json all = {{"sub", std::to_string(alice.uid)}, {"aud", "auth"}, {"iat", now}, {"exp", now + 600}};
    all.update(claims);
    return Jwt::Sign(all.dump(), key);
  };
  const std::string signingKey =
      Json::parse(Files::Read(DataFolder::File("signing-keys.json")).value_or("{}")).value("auth", "");
  ASSERT_FALSE(signingKey.empty());
  const struct {
    std::string token;
    const char* what;
  } refused[] = {
      {tampered, "tampered"},
      {token.substr(0, token.rfind('.')), "unsigned"},
      {"", "empty"},
      {"a.b.c", "not a token"},
      {signedWith("ferrow-local-signing-key", Json::object()), "the key that the repository once held"},
      {signedWith(signingKey, {{"sub", "9999999"}}), "for nobody"},
      {signedWith(signingKey, {{"sub", "me"}}), "a subject that is no user id"},
      {signedWith(signingKey, {{"sub", alice.uid}}), "a subject that is no text"},
      {signedWith(signingKey, {{"exp", now + 10 * 86400}}), "longer-lived than any it signs"},
      {signedWith(signingKey, {{"aud", "game"}}), "for another service"},
      {signedWith(signingKey, {{"aud", nullptr}}), "for no service"},
      {alice.token, "the game server's login token"},
  };
  for (const auto& [bad, what] : refused) EXPECT_EQ(auth.Verify(bad, now), std::nullopt) << what;

  EXPECT_EQ(AuthService().Verify(token, now), std::nullopt) << "a service that knows no players accepts nothing";
}

TEST_F(AuthServer, ReadsItsSecretsOnceSoItsHandlersNeverTouchTheGamesSettings) {
  const GameClient alice = SignedIn("alice");
  // The game's settings belong to its main thread; the server answers from its own.
  Settings::Override("authAppToken", "changed while serving");
  const HttpResponse reply = Post(server, Exchange(alice.uid), alice.token);
  ASSERT_EQ(reply.status, 200);
  const std::string jwt = JsonReader::Parse(reply.body, "reply")["data"]["jwt"].Text();
  EXPECT_EQ(server.Auth().Verify(jwt, server.Auth().Now()), alice.uid);
}

// The key depends on both the service name and the folder: asking again gives the same key, while
// changing either gives another.
TEST(SigningKeys, AreMadeAtRandomForEachDataFolderAndKeptForItsOwnerOnly) {
  const std::filesystem::path file = DataFolder::File("signing-keys.json");
  const std::string first = SigningKey("game", DataFolder::Path());
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(SigningKey("game", DataFolder::Path()), first) << "kept";
  EXPECT_NE(SigningKey("auth", DataFolder::Path()), first);
  EXPECT_NE(SigningKey("game", DataFolder::File("other")), first);
  struct stat status{};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600);

  // An operator's own key counts, and a file that everybody may read is made the owner's.
  Files::Replace(file, R"({"game":"an operator's own key"})");
  // Opened to everybody on purpose: reading the key must also bring the mode back to 0600.
  std::filesystem::permissions(file, std::filesystem::perms::all);
  EXPECT_EQ(SigningKey("game", DataFolder::Path()), "an operator's own key");
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600);

  // Empty, cut off, not an object, not text and too short. Each time a new key is made and the old
  // file is set aside, so its content is not lost. The copy is removed at the end of a round so
  // that the next round has to make its own.
  for (const char* damaged : {"", "{\"game\":", "[1]", R"({"game":5})", R"({"game":"short"})"}) {
    Files::Replace(file, damaged);
    const std::string fresh = SigningKey("game", DataFolder::Path());
    EXPECT_EQ(fresh.size(), 64u) << damaged;
    EXPECT_TRUE(std::filesystem::exists(DataFolder::File("signing-keys.json.unreadable"))) << damaged;
    std::filesystem::remove(DataFolder::File("signing-keys.json.unreadable"));
  }
}

}  // namespace
}  // namespace Backend
