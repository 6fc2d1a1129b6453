/*
 * Sends requests through the client to a loopback game server and checks how each one ends, what
 * the server heard and what the offline queue kept. A test usually builds a stub, which points the
 * client at itself, sends with callbacks that count into a local record, and steps frames until
 * one has fired. Settings, the login token, reachability, build info and the queue are shared
 * static state, so the order of setup lines matters. The cases run from the ordinary exchange
 * through bad replies, silence and no network to staging builds and a key that cannot encipher.
 */
#include "Ferrow/data/net/NetworkManager.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/net/PayloadCipher.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Platform/Prelude.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/Settings.h"
#include "main/ExpectedLog.h"
#include "support/platform/Frames.h"
#include "support/platform/LoopbackServer.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

/// How one request ended: the callbacks each count, so that "exactly one" shows.
struct Ending {
  int successes = 0;
  int failures = 0;
  std::optional<ResponsePacket_GetBuildInfo> record;

  // True from the first callback on, so it cannot by itself show that a second one never came.
  bool IsOver() const { return successes + failures > 0; }
};

// Each pass lets the HTTP layer finish before looking at the counts, so a reply already under way
// is not missed. The assertion leaves only this helper when it fails; the caller runs on and must
// check the counts itself.
void Finish(const Ending& ending) {
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return ending.IsOver();
  }));
  // The extra frames give a wrongly repeated callback time to arrive and be counted, which
  // "exactly one" depends on.
  StepFrames(3);
}

/// Sends a typed request for the build-info record on a path that the offline queue keeps.
void SendBuildInfo(Ending& ending, const std::string& path = "game/gameEnd") {
  // The callbacks hold the ending by reference, so it must outlive the request; callers run Finish
  // before it leaves scope.
  NetworkManager::Request<ResponsePacket_GetBuildInfo>(
      path, ReqBase{},
      [&](ResponsePacket_GetBuildInfo record) {
        ++ending.successes;
        ending.record = record;
      },
      [&] { ++ending.failures; });
}

TEST(NetworkManager, PostsAnEncipheredEnvelopeAndCarriesTheTokenOnlyOnceALoginSetIt) {
  GameServerStub server(GameServerStub::Enciphered(R"({"id":7,"is_staging":0,"staging_url":"https://x/"})"));
  Ending before;
  SendBuildInfo(before, "version/getBuildInfo");
  Finish(before);
  // Set between two otherwise equal requests, so the token is the only reason for their
  // authorization headers to differ.
  NetworkManager::SetNetworkInfo("secret-token", "facebook");
  Ending after;
  SendBuildInfo(after, "version/getBuildInfo");
  Finish(after);

  // Asserted rather than expected, because the record is dereferenced next and is filled only by a
  // success.
  ASSERT_EQ(std::tuple(before.successes, before.failures, after.successes, after.failures), std::tuple(1, 0, 1, 0));
  EXPECT_EQ(after.record->id, 7);
  EXPECT_EQ(after.record->staging_url, "https://x/");
  const auto heard = server.heard();
  ASSERT_THAT(heard, SizeIs(2));
  EXPECT_EQ(heard[0].path, "version/getBuildInfo");
  // The body must be one object with the single key "k" and Base64 text, so no field of the
  // request shows in the clear.
  EXPECT_THAT(heard[0].body, testing::MatchesRegex(R"(\{"k":"[A-Za-z0-9+/=]+"\})"));
  EXPECT_THAT(heard[0].json, HasSubstr(R"("platform":"android")"));
  // The match stops before the timestamp's value, which depends on the clock.
  EXPECT_THAT(heard[0].json, HasSubstr(R"("auth_platform":"guest","uid":0,"timestamp":)"));
  EXPECT_EQ(heard[0].authorization, "");
  EXPECT_EQ(heard[1].authorization, "Bearer secret-token");
}

TEST(NetworkManager, TakesTheReplyRecordEncipheredOrPlainAndAListAsItIs) {
  // Each reply is paired with the id that the record must end up with; -1 is the id's default,
  // left when the data holds no id.
  const std::pair<std::string, int> replies[] = {
      {GameServerStub::EncipheredEnvelope(R"({"id":3})"), 3},
      {R"({"code":200,"msg":"","data":{"id":4,"extra":"ignored"}})", 4},
      // An empty "r" leaves the data itself to be read: the record keeps its defaults.
      {R"({"code":200,"msg":"","data":{"r":""}})", -1},
  };
  for (const auto& [reply, id] : replies) {
    GameServerStub server(GameServerStub::Plain(reply));
    Ending ending;
    SendBuildInfo(ending);
    Finish(ending);
    ASSERT_EQ(ending.successes, 1) << reply;
    EXPECT_EQ(ending.record->id, id) << reply;
  }

  // Here the data is itself an array, without an "r" wrapper, and must be read straight into a
  // vector.
  GameServerStub server(GameServerStub::Plain(R"({"code":200,"data":[{"id":1,"spec_name":"item","version":5}]})"));
  std::vector<PacketDataSpecDataVersion> versions;
  // Only the failure sets this. It ends the wait early, and the size check below then reports the
  // empty list.
  bool isDone = false;
  NetworkManager::Request<std::vector<PacketDataSpecDataVersion>>(
      "spec/getSpecDataVersion", ReqBase{}, [&](std::vector<PacketDataSpecDataVersion> list) { versions = list; },
      [&] { isDone = true; });
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return !versions.empty() || isDone;
  }));
  ASSERT_THAT(versions, SizeIs(1));
  EXPECT_EQ(std::tuple(versions[0].spec_name, versions[0].version), std::tuple("item", 5));
}

struct FailureCase {
  const char* name;
  GameServerStub::Script script;
  /// Only a request that got no answer of the server's is kept for later.
  bool isQueued;
};

// Replies that give no usable envelope, an error status among them, leave the report queued. A
// code of 401, or data that cannot be deciphered or read as the record, fails for good, since
// sending the same report again would not help.
TEST(NetworkManager, EveryBadReplyEndsInTheFailureAloneAndOnlyUnansweredOnesAreQueued) {
  const FailureCase cases[] = {
      {"garbage", GameServerStub::Plain("<html>busy</html>"), true},
      {"truncated", GameServerStub::Plain(R"({"code":200,"data":{"id":)"), true},
      {"status 500", GameServerStub::Plain(R"({"code":200,"data":{}})", 500), true},
      {"no data", GameServerStub::Plain(R"({"code":200,"msg":""})"), true},
      {"refused", GameServerStub::Plain(R"({"code":401,"msg":"token","data":{}})"), false},
      {"wrongly enciphered", GameServerStub::Plain(R"({"code":200,"data":{"r":"bm90IGNpcGhlcg=="}})"), false},
      {"not Base64", GameServerStub::Plain(R"({"code":200,"data":{"r":"%%%"}})"), false},
      {"record of another shape", GameServerStub::Enciphered(R"({"id":"seven"})"), false},
      {"oversized", GameServerStub::Plain(R"({"code":200,"data":{"android":")" + std::string(4096, 'x') + "\"}}"),
       true},
  };
  // Large enough for the other replies, while the oversized one carries 4096 characters of filler
  // alone and so must be cut off.
  NetworkManager::maxReplyBytes() = 2048;
  for (const FailureCase& failure : cases) {
    SCOPED_TRACE(failure.name);
    // A new stub for each case keeps the count of requests heard to that case.
    GameServerStub server(failure.script);
    // The queue carries over from case to case, so growth is measured against this size and not
    // against zero.
    const size_t queuedBefore = PacketContainer::data().arr.size();
    Ending ending;
    SendBuildInfo(ending);
    Finish(ending);
    EXPECT_EQ(std::tuple(ending.successes, ending.failures), std::tuple(0, 1));
    // An error status and the rest are answers: none is repeated.
    EXPECT_THAT(server.heard(), SizeIs(1));
    EXPECT_EQ(PacketContainer::data().arr.size(), queuedBefore + (failure.isQueued ? 1 : 0));
  }
}

TEST(NetworkManager, AServerThatNeverAnswersIsTriedAgainThenFails) {
  // One retry with no delay and a small timeout keep the wait for a silent server short.
  NetworkManager::defaultTimeout() = 1;
  NetworkManager::defaultReties() = 1;
  NetworkManager::defaultSecondDelay() = 0;
  LoopbackServer silent;
  GameConfig::SetLiveServer(silent.url);
  Ending ending;
  SendBuildInfo(ending, "user/save");
  Finish(ending);
  EXPECT_EQ(std::tuple(ending.successes, ending.failures), std::tuple(0, 1));
  // Not one of the level reports: never queued.
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());
}

TEST(NetworkManager, WithoutANetworkEveryAttemptFailsAndAReportIsQueuedAsItWasFirstSerialised) {
  NetworkManager::defaultSecondDelay() = 0;
  // The server is running and reachable on loopback, so hearing nothing shows that the simulated
  // lack of network stopped the request before it was sent.
  GameServerStub server;
  Reachability::Set(false);
  RequestPacket_GameEnd report;
  report.game_id = 12;
  bool isFailed = false;
  NetworkManager::Request<ResponsePacket_GameEnd>("game/gameEnd", report, nullptr, [&] { isFailed = true; });
  ASSERT_TRUE(StepUntil([&] { return isFailed; }));
  EXPECT_THAT(server.heard(), IsEmpty());
  ASSERT_THAT(PacketContainer::data().arr, SizeIs(1));
  const auto& entry = PacketContainer::data().arr[0];
  // The queued text must equal the report's own serialisation, in the clear, with the flag saying
  // that it is to be enciphered when it is sent.
  EXPECT_EQ(std::tuple(entry.endPoint, entry.json, entry.encryptData, entry.isPassword, entry.isSended),
            std::tuple("game/gameEnd", ToJson(report), true, false, false));
}

TEST(NetworkManager, APlainBodyIsTheJsonItselfAndAnUntypedReplyNeedsNoRecord) {
  GameServerStub server(GameServerStub::Plain(R"({"code":200,"msg":""})"));
  bool isDone = false;
  // Either ending will do here, since the reply has no data for the record; only the body that was
  // sent is of interest. The isPassword option is what leaves that body unenciphered.
  NetworkManager::Request<ResponsePacket_Receive>(
      "guild/receiveHelp", ReqBase{}, [&](auto) { isDone = true; }, [&] { isDone = true; }, {.isPassword = true});
  int successes = 0;
  // The untyped overload succeeds on code 200 alone, although a typed request given the same reply
  // without data fails.
  NetworkManager::Request("user/save", ReqBase{}, [&] { ++successes; }, nullptr);
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return isDone && successes == 1;
  }));
  const auto heard = server.heard();
  ASSERT_THAT(heard, SizeIs(2));
  // Both requests are under way together and may arrive in either order, so the guild one is
  // picked by its path.
  const auto guild = heard[0].path == "guild/receiveHelp" ? heard[0] : heard[1];
  EXPECT_THAT(guild.body, HasSubstr(R"({"platform":"android","device_id":)"));
}

TEST(NetworkManager, OverriddenFieldsGiveTheBodyOneKeyWithTheRecordsOwnValue) {
  RequestPacket_Save save;
  save.auth_platform = "facebook";
  save.user_info = RawJson{R"({"coin":5})"};
  const Json saved = Json::parse(ToJson(save));
  EXPECT_EQ(saved["auth_platform"], "facebook");
  EXPECT_EQ(saved["user_info"]["coin"], 5);
  const std::string text = ToJson(save);
  // Parsing would hide a repeated key, so the text is searched: first and last position agree only
  // if the key occurs once. They would also agree if it were missing, which the value check above
  // rules out.
  EXPECT_EQ(text.find("auth_platform"), text.rfind("auth_platform"));

  RequestPacket_OfflineGameEnd offline;
  offline.gid = 40;
  const std::string body = ToJson(offline);
  EXPECT_EQ(body.find("\"gid\""), body.rfind("\"gid\""));
  EXPECT_EQ(Json::parse(body)["gid"], 40);
  EXPECT_EQ(Json::parse(body)["is_offline"], 0);
}

TEST(NetworkManager, AStagingBuildSendsAllButBuildInfoToItsStagingServerAndQueuesNothing) {
  // Each stub makes itself the live server when constructed, so the staging one must come first
  // and the live one last. Status 500 makes the report fail in a way that would queue it in an
  // ordinary build.
  GameServerStub staging(GameServerStub::Plain(R"({"code":200,"data":{}})", 500));
  GameServerStub live(GameServerStub::Enciphered(R"({"id":2,"is_staging":1})"));
  ResponsePacket_GetBuildInfo info;
  info.id = 2;
  info.is_staging = 1;
  info.staging_url = staging.Url();
  // The build info in the player state is what turns the client to the staging address, so it is
  // set before the first request.
  PlayerDataManager::state->buildInfo = info;
  NetworkManager::SetNetworkInfo("secret-token", "guest");

  Ending build;
  NetworkRequest::RequestGetBuildInfo([&](ResponsePacket_GetBuildInfo) { ++build.successes; },
                                      [&] { ++build.failures; });
  Finish(build);
  Ending report;
  SendBuildInfo(report, "game/gameEnd");
  Finish(report);
  Ending replay;
  // No frame is stepped after this call, so the replay's failure must be reported before the call
  // returns.
  NetworkManager::RequestJsonString("game/gameEnd", "{}", [&] { ++replay.successes; }, [&] { ++replay.failures; }, {});

  EXPECT_EQ(std::tuple(build.successes, report.failures, replay.failures), std::tuple(1, 1, 1));
  ASSERT_THAT(live.heard(), SizeIs(1));
  EXPECT_EQ(live.heard()[0].path, "version/getBuildInfo");
  ASSERT_THAT(staging.heard(), SizeIs(1)) << "a replay is not sent to a staging server";
  EXPECT_EQ(staging.heard()[0].path, "game/gameEnd");
  EXPECT_EQ(staging.heard()[0].authorization, "Bearer secret-token");
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());
}

TEST(NetworkManager, ARequestThatCannotBeEncipheredEndsInItsFailure) {
  GameServerStub server;
  // The cipher cannot work with this key, so the request fails before anything reaches the server.
  Settings::Override("gameServerPayloadKey", "short");
  // Declared before the request is sent, so that it is in place when the message is logged.
  const ExpectedLog error("cannot encipher the request");
  Ending ending;
  SendBuildInfo(ending);
  Finish(ending);
  EXPECT_EQ(std::tuple(ending.successes, ending.failures), std::tuple(0, 1));
  EXPECT_THAT(server.heard(), IsEmpty());
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty()) << "it would fail again";
}

}  // namespace
