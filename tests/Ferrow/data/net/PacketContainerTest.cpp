/*
 * Checks that level reports which could not be sent are stored in a file, survive a restart and
 * are replayed in order. A test queues reports by sending them with the network off, restarts the
 * frame loop on the same data folder, starts a stub server and replays. It then compares what the
 * server heard with what is left in memory and on disk. The clock is moved between runs so that a
 * report's timestamp shows when its text was written. Later tests cover refused reports, damaged
 * files, reports queued in mid-replay and staging builds.
 */
#include "Ferrow/data/net/PacketContainer.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <future>
#include <nlohmann/json.hpp>

#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/core/FrameLoop.h"
#include "Platform/core/Task.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Files.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Runs of the game on one data folder, with a restart between them.
class OfflineQueue : public testing::Test {
protected:
  void SetUp() override {
    // Process id and test name keep tests that run side by side out of each other's files.
    folder = std::filesystem::path(testing::TempDir()) /
             ("packet-queue-" + std::to_string(getpid()) + "-" +
              std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run with the same name may have left, which would otherwise be
    // read as a stored queue.
    std::filesystem::remove_all(folder);
    Start();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Shared by the first start and each restart, so that both run with the same folder and without
  // a retry delay.
  void Start() {
    DataFolder::Set(folder);
    NetworkManager::defaultSecondDelay() = 0;
  }
  void Restart() {
    // The folder is not touched, so the stored queue is still there for the next run. Tests set
    // the clock and create their server after this.
    FrameLoop::Shutdown();
    Start();
  }

  /// A level report sent with no network: it fails in transport and is queued.
  template <class Report>
  void FailOffline(const std::string& path, const Report& report) {
    Reachability::Set(false);
    bool isFailed = false;
    // The callback refers to a local, so this function must wait for the failure before it
    // returns.
    NetworkManager::Request(path, report, nullptr, [&] { isFailed = true; });
    // Its tries are apart in real time.
    ASSERT_TRUE(StepUntilInRealTime([&] { return isFailed; })) << "waited for " << path << " to fail offline";
    Reachability::Set(true);
  }

  void Replay() {
    // The task is held until it reports that it is done; only then is the whole walk over the
    // queue finished.
    const Task<> replay = PacketContainer::RequestUnSendedPacket();
    ASSERT_TRUE(StepUntil([&] {
      Http::WaitUntilIdle();
      return replay.IsDone();
    }));
  }

  static RequestPacket_GameEnd GameEnd(int gameId, int isOffline = 0) {
    RequestPacket_GameEnd report;
    report.game_id = gameId;
    report.is_offline = isOffline;
    return report;
  }

  // Reads the file and not the queue in memory, so it shows what a restart would find. A missing
  // file gives an empty list.
  std::vector<int> StoredGameIds() {
    std::vector<int> ids;
    const std::optional<std::string> text = Files::Read(PacketContainer::FilePath());
    if (!text) return ids;
    const Json stored = Json::parse(*text);
    // Each entry holds its report as a JSON string inside the JSON file, hence the second parse.
    for (const auto& entry : stored["arr"]) ids.push_back(Json::parse(entry["json"].get<std::string>())["game_id"]);
    return ids;
  }

  std::filesystem::path folder;
};

TEST_F(OfflineQueue, AReportFromARunThatNeverGotOnlineIsReplayedOnceAfterTheNextStart) {
  Clock::Set(DateTime::FromUnixSeconds(1'000'000));
  FailOffline("game/gameEnd", GameEnd(5));
  FailOffline("game/offlineGameEnd", GameEnd(6, 2));
  EXPECT_THAT(StoredGameIds(), ElementsAre(5, 6));

  Restart();
  // A different time from the first run, so the timestamp heard below shows that the report was
  // stamped at the replay and not when it was queued.
  Clock::Set(DateTime::FromUnixSeconds(2'000'000));
  GameServerStub server(GameServerStub::Plain(R"({"code":200,"msg":""})"));
  // Queued in this run before the replay: it joins the stored ones rather than being lost.
  FailOffline("game/gameStart", GameEnd(7));
  // Starts the replay without handing back a task, so the test waits for the queue to empty. It is
  // not empty beforehand, as the report just queued has joined the stored two.
  PacketContainer::Initialize();
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return PacketContainer::data().arr.empty();
  }));
  // A second call must send nothing more; the frames after it give a stray request time to show in
  // the count of three.
  PacketContainer::Initialize();
  StepFrames(5);

  const auto heard = server.heard();
  ASSERT_THAT(heard, SizeIs(3));
  const Json first = Json::parse(heard[0].json), second = Json::parse(heard[1].json);
  // The report was queued with is_offline 0 and is replayed with 1, stamped with the new time.
  EXPECT_EQ(std::tuple(heard[0].path, first["game_id"], first["is_offline"], first["timestamp"]),
            std::tuple("game/gameEnd", 5, 1, 2'000'000));
  // A value already set is kept: 2 stays 2 and is not overwritten with 1.
  EXPECT_EQ(std::tuple(heard[1].path, second["is_offline"]), std::tuple("game/offlineGameEnd", 2));
  EXPECT_EQ(heard[2].path, "game/gameStart");
  EXPECT_THAT(StoredGameIds(), IsEmpty());
}

TEST_F(OfflineQueue, AReportThatTheServerRefusesKeepsItsPlaceWithItsNewText) {
  for (int id : {1, 2, 3}) FailOffline("game/gameEnd", GameEnd(id));
  Restart();
  Clock::Set(DateTime::FromUnixSeconds(3'000'000));
  GameServerStub server([](const GameServerStub::Heard& heard) {
    // Chosen by the report's id and not by a count of requests, so the refusal hits report 2 in
    // whatever order they arrive. The HTTP status is still 200; only the envelope's code refuses.
    const bool isSecond = Json::parse(heard.json)["game_id"] == 2;
    return Backend::Reply{200, isSecond ? R"({"code":500,"msg":"later"})" : R"({"code":200,"msg":""})"};
  });
  Replay();
  EXPECT_THAT(server.heard(), SizeIs(3));
  ASSERT_THAT(PacketContainer::data().arr, SizeIs(1));
  const Json kept = Json::parse(PacketContainer::data().arr[0].json);
  // The refused report is kept as it was sent, with the offline mark and the time of this replay,
  // not with its first text.
  EXPECT_EQ(std::tuple(kept["game_id"], kept["is_offline"], kept["timestamp"]), std::tuple(2, 1, 3'000'000));
  EXPECT_THAT(StoredGameIds(), ElementsAre(2));

  // The next start sends the kept report again, from the file, with a newer time.
  Restart();
  Clock::Set(DateTime::FromUnixSeconds(4'000'000));
  // Becomes the live server on construction, although the earlier stub still exists, so the replay
  // goes here.
  GameServerStub later(GameServerStub::Plain(R"({"code":200})"));
  Replay();
  ASSERT_THAT(later.heard(), SizeIs(1));
  const Json resent = Json::parse(later.heard()[0].json);
  EXPECT_EQ(std::tuple(resent["game_id"], resent["is_offline"], resent["timestamp"]), std::tuple(2, 1, 4'000'000));
  EXPECT_THAT(StoredGameIds(), IsEmpty());
}

TEST_F(OfflineQueue, OnlyTheLevelReportsAreKept) {
  FailOffline("user/save", ReqBase{});
  FailOffline("user/setUserNickname", ReqBase{});
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());
  // A report that is not kept must not even create the file.
  EXPECT_FALSE(std::filesystem::exists(PacketContainer::FilePath()));
}

TEST_F(OfflineQueue, AMalformedEntryIsLeftOutAndTheOthersAreReplayed) {
  const std::string good = ToJson(GameEnd(9));
  // Only the last entry can be replayed. The others have text that is not JSON, a path that is not
  // a level report's, a number where the text belongs, and a true isDev. The last one also shows
  // that isDev may be absent.
  const Json file = {{"arr",
                      {{{"isDev", false}, {"endPoint", "game/gameEnd"}, {"json", "not json"}},
                       {{"endPoint", "user/save"}, {"json", good}},
                       {{"endPoint", "game/gameEnd"}, {"json", 42}},
                       {{"isDev", true}, {"endPoint", "game/gameEnd"}, {"json", good}},
                       {{"endPoint", "game/gameEnd"}, {"json", good}, {"encryptData", true}}}}};
  // Written before anything in this run uses the queue, so the replay has to load it.
  Files::Replace(PacketContainer::FilePath(), file.dump());
  GameServerStub server(GameServerStub::Plain(R"({"code":200})"));
  Replay();
  const auto heard = server.heard();
  ASSERT_THAT(heard, SizeIs(1));
  EXPECT_EQ(Json::parse(heard[0].json)["game_id"], 9);
  // The rejected entries are dropped for good and do not stay behind for another try.
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());
}

TEST_F(OfflineQueue, AnUnreadableFileIsSetAsideAndTheQueueStartsAfresh) {
  Files::Replace(PacketContainer::FilePath(), "{\"arr\": [torn");
  FailOffline("game/gameEnd", GameEnd(4));
  // The damaged text is preserved unchanged under another name, so the new queue does not
  // overwrite it.
  EXPECT_EQ(Files::Read(folder / "PacketContainer.json.unreadable"), "{\"arr\": [torn");
  EXPECT_THAT(StoredGameIds(), ElementsAre(4));
}

TEST_F(OfflineQueue, AReportQueuedWhileTheReplayWaitsEndsTheWalkAndWaitsBehindTheRest) {
  for (int id : {1, 2}) FailOffline("game/gameEnd", GameEnd(id));
  Restart();
  std::promise<void> release;
  // A shared future can be copied, which a callable stored in std::function must allow; a plain
  // future cannot.
  const std::shared_future<void> released = release.get_future().share();
  GameServerStub server([released](const GameServerStub::Heard&) {
    // Holds the reply until the test releases it. The limit of ten seconds keeps the server from
    // blocking forever if an assertion ends the test first.
    released.wait_for(std::chrono::seconds(10));
    return Backend::Reply{200, R"({"code":200})"};
  });
  const Task<> replay = PacketContainer::RequestUnSendedPacket();
  // The server holds its answer, so only real time can say how long the first request takes to arrive.
  ASSERT_TRUE(StepUntilInRealTime([&] { return server.heard().size() == 1; }))
      << "waited for the first replay to arrive";
  // The stub records a request before its script runs, so at this point the first report has
  // arrived but is still unanswered. The queue therefore changes in the middle of the walk.
  PacketContainer::AddUnSendedPacket("game/gameEnd", ToJson(GameEnd(3)), true, false);
  release.set_value();
  ASSERT_TRUE(StepUntilReplied([&] { return replay.IsDone(); })) << "waited for the replay to end";
  EXPECT_THAT(server.heard(), SizeIs(1));
  // Report 1 was answered and removed, report 2 was not sent because the walk ended, and report 3
  // stands behind it: 2, 3.
  EXPECT_THAT(StoredGameIds(), ElementsAre(2, 3));
}

TEST_F(OfflineQueue, AStagingBuildNeitherQueuesNorReplays) {
  // Queued as an ordinary build, so that the staging run has a stored report it could wrongly
  // send.
  FailOffline("game/gameEnd", GameEnd(1));
  Restart();
  GameServerStub server(GameServerStub::Plain(R"({"code":200})"));
  ResponsePacket_GetBuildInfo staging;
  staging.id = 1;
  staging.is_staging = 1;
  // Live and staging address are the same stub, so a replay sent to either one would be heard.
  staging.staging_url = server.Url();
  PlayerDataManager::state->buildInfo = staging;
  FailOffline("game/gameEnd", GameEnd(2));
  Replay();
  EXPECT_THAT(server.heard(), IsEmpty());
  // The stored report is neither sent nor removed, and report 2 was not added.
  EXPECT_THAT(StoredGameIds(), ElementsAre(1));
}

}  // namespace
