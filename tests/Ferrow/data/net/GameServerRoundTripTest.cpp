/*
 * Drives the game's network client against a backend server in the same process and requires the
 * calls to succeed with replies read into the game's record types. The fixture owns the server and
 * a tally of endings; its callbacks add to the tally, and Expect waits for a given number of
 * endings, checks them and clears the tally for the next batch. The fixture's tests log in first
 * and store the player and token before sending the rest. A separate test with a pinned server
 * clock checks that a league season's end does not move with the device's time zone.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Backend/Server.h"
#include "Ferrow/data/net/GameConfig.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"
#include "Ferrow/events/PlayerEvent.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/net/Http.h"
#include "Platform/services/InAppStore.h"
#include "Platform/storage/DataFolder.h"
#include "Platform/storage/Settings.h"
#include "support/platform/Frames.h"

namespace {

/// The store's receipt of a payment made by the player.
std::string SignedReceipt(int paymentId, int uid) {
  // The payment id and the uid are part of what is signed, so a caller passes the same id here as
  // in its purchase request. The product stays tiny_coin_pack whatever the id.
  return Platform::SimulatedInAppStore::SignReceipt(
      {.productId = "tiny_coin_pack", .transactionId = "SIM.1", .paymentId = paymentId, .account = std::to_string(uid)},
      Platform::Settings::GetString("storeReceiptKey"));
}

using testing::IsEmpty;

/// The game's own client against the real backend: every operation must end in its success, with the reply read
/// into the game's own record, so that a key or a shape that the two sides see differently shows here.
class GameServerRoundTrip : public testing::Test {
protected:
  // The server is a member and already exists when this runs, so its address can be handed to the
  // client before a test sends anything.
  void SetUp() override {
    IRVManager::Instance();
    GameConfig::SetLiveServer(server.Url());
  }

  /// Counts the endings of the requests sent so far.
  struct Endings {
    int successes = 0;
    std::vector<std::string> failed;
  };

  // The callback captures the fixture and must run while the test is still alive, so each batch of
  // requests is followed by a wait.
  NetworkRequest::Done Success() {
    return [this] { ++endings.successes; };
  }
  // The name is copied into the callback, since the caller's string may be gone when the request
  // ends.
  NetworkRequest::Done Failure(std::string what) {
    return [this, what] { endings.failed.push_back(what); };
  }
  // The reply is dropped on purpose: being called with a T already shows that it was read as one.
  template <class T>
  NetworkRequest::Reply<T> Record() {
    return [this](T) { ++endings.successes; };
  }

  /// Waits until `count` requests have ended, either way.
  void Expect(int count) {
    // Failures count towards the wait, so one failed request does not hold it up until it gives
    // out. With 22 requests and one failure it ends at 21 + 1; the first check then prints the
    // failed name and the second sees 21 instead of 22.
    ASSERT_TRUE(StepUntil([&] {
      Http::WaitUntilIdle();
      return endings.successes + static_cast<int>(endings.failed.size()) >= count;
    }));
    EXPECT_THAT(endings.failed, IsEmpty());
    EXPECT_EQ(endings.successes, count);
    // The next batch counts from zero, so each call of Expect names only the requests sent since
    // the last one.
    endings = {};
  }

  // Sends a request whose success first runs onSuccess and then adds to the tally. In that order a
  // value stored by onSuccess is in place when Expect returns, and a request sent from within it
  // goes out before the outer one is counted. A failure is recorded under the path.
  template <class T, class Req>
  void Post(const std::string& path, const Req& request, std::function<void(T)> onSuccess = nullptr) {
    NetworkManager::Request<T>(
        path, request,
        [this, onSuccess](T reply) {
          if (onSuccess) onSuccess(std::move(reply));
          ++endings.successes;
        },
        Failure(path));
  }

  // A new fixture is built for each test, so each one has a server of its own.
  Backend::Server server{{.dataFolder = Platform::DataFolder::Path()}};
  Endings endings;
};

TEST_F(GameServerRoundTrip, EveryPathTheGameCallsIsAnsweredInTheGamesOwnRecords) {
  std::optional<ResponsePacket_GetBuildInfo> build;
  NetworkRequest::RequestGetBuildInfo([&](ResponsePacket_GetBuildInfo reply) { build = reply; }, Failure("build"));
  std::optional<ResponsePacket_Login> login;
  NetworkRequest::RequestLogin(
      "guest", "", "Pip", [&](ResponsePacket_Login reply) { login = std::move(reply); }, Failure("login"));
  // Waits for the two records rather than a count, because their callbacks do not add to the
  // successes. A failure ends the wait as well, and the next assertion prints its name.
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return (build && login) || !endings.failed.empty();
  }));
  ASSERT_THAT(endings.failed, IsEmpty());
  // An id of -1 stands for a reply that holds no build.
  EXPECT_NE(build->id, -1);
  EXPECT_EQ(build->is_staging, 0);
  ASSERT_TRUE(login->user_info);
  EXPECT_GT(login->user_info->uid, 0);
  EXPECT_LT(login->user_info->uid, 10'000'000);
  EXPECT_EQ(login->server_timezone, "UTC");
  EXPECT_FALSE(login->token.empty());
  // The player and the token are both in place before the batch below, which is sent on behalf of
  // this login.
  PlayerDataManager::state->userData = login->user_info;
  NetworkManager::SetNetworkInfo(login->token, "guest");
  const int uid = login->user_info->uid;

  // Doubled braces are literal ones in the format string, so a uid of 42 gives
  // {"uid":42,"sync_version":1,"coin":1200}.
  NetworkRequest::RequestSave(RawJson{fmt::format(R"({{"uid":{},"sync_version":1,"coin":1200}})", uid)}, Success(),
                              Failure("save"));
  NetworkRequest::RequestGetABTestInfo(Record<ResponsePacket_ABTestInfo>(), Failure("ab test"));
  NetworkRequest::RequestSetUserNickname("Pip", Success(), Failure("nickname"));
  NetworkRequest::RequestNoticeGetItem(Success(), Failure("notices"), {});
  NetworkRequest::RequestAttendanceRewardReceived(Success(), Failure("attendance"), 1, 1'700'000'000, 1, 1);
  NetworkRequest::RequestComebackRewardReceived(Success(), Failure("comeback"), 1, 1'700'000'000, 1);
  NetworkRequest::RequestAlbumSave(1, 1, "", false, {.photo_id = 1, .piece_id_list = "2|1"}, Record<bool>(),
                                   Failure("album"));
  // The two rank calls are given no Failure callback, so a missing answer shows in the count alone
  // and not by name.
  NetworkRequest::RequestGetGlobalRank(nullptr, Success());
  NetworkRequest::RequestGetTeamRank(nullptr, Success());
  NetworkRequest::RequestGetTalentRewardUserList({}, Record<ResponsePacket_TalentShowRewardUserList>(),
                                                 Failure("talent users"));
  NetworkRequest::RequestSetTalentRankingReward(2024, 9, 1, 1, Record<ResponsePacket_SetTalentShowRankingReward>(),
                                                Failure("talent reward"));
  NetworkRequest::RequestGetLeagueRewardUserList(1, 1, Record<ResponsePacket_GetLeagueRewardUserList>(),
                                                 Failure("league users"));
  NetworkRequest::RequestGetLeagueInfo(Record<ResponsePacket_GetLeagueInfo>(), Failure("league info"));
  NetworkRequest::RequestSetLeagueRankingReward(1, 1, Record<ResponseRacket_SetLeagueRankingReward>(),
                                                Failure("league reward"));
  NetworkRequest::RequestGuildJoinReqest(uid, Record<ResponsePacketGuildPendingList>(), Failure("guild pending"));
  NetworkRequest::RequestGuildGetHeartReqest(Record<ResponsePacketGetHeartList>(), Failure("guild help"));
  NetworkRequest::RequestHelpHeartReqest(Record<ResponsePacketGetHeartHelpList>(), Failure("guild sent help"));
  NetworkRequest::RequestGuildGetHeartReceiveReqest(1, 100, 2, Success(), Failure("guild receive"));
  NetworkRequest::RequestWinningGameClear(5, 1, 0, 0, Success(), Failure("win streak result"));
  NetworkRequest::RequestWinningRanking(2024, 9, 1, Record<WinStreakResultResponse>(), Failure("win ranking"));
  NetworkRequest::RequestWinningReward(2024, 9, 1, 1, Record<ResponsePacket_SetWinReward>(), Failure("win reward"));
  NetworkRequest::RequestWinningRewardRankList(2024, 9, 1, 1, Record<ResponPacket_SetRankRewardList>(),
                                               Failure("win users"));
  // One ending for each request sent since the login. The build and login callbacks are not
  // counted, and a request added above raises this number.
  Expect(22);

  // The paths that their owners send directly.
  RequestPacketAfterPurchase purchase;
  // The request and its signed receipt carry the same payment id.
  purchase.payment_id = 4;
  purchase.receipt = SignedReceipt(4, uid);
  Post<ReqAfterPurchase>("user/afterPurchase", purchase);
  std::vector<PacketDataSpecDataVersion> versions;
  Post<std::vector<PacketDataSpecDataVersion>>("spec/getSpecDataVersion", ReqBase{},
                                               [&](auto reply) { versions = std::move(reply); });
  RequestPacket_GetSpec wanted;
  wanted.spec_list = "option,reward";
  std::optional<ResGetSpecAllData> some;
  Post<ResGetSpecAllData>("spec/getSpecData", wanted, [&](ResGetSpecAllData reply) { some = std::move(reply); });
  std::optional<ResGetSpecAllData> all;
  Post<ResGetSpecAllData>("spec/getSpecAllData", ReqBase{}, [&](ResGetSpecAllData reply) { all = std::move(reply); });
  std::optional<ResponsePacket_GameStart> start;
  RequestPacket_GameStart gameStart;
  gameStart.gid = 1;
  Post<ResponsePacket_GameStart>("game/gameStart", gameStart, [&](ResponsePacket_GameStart reply) { start = reply; });
  // The five calls of Post since the last batch; their results may be read only after this.
  Expect(5);
  // The same number of versions as the export test reads back from its version file.
  EXPECT_EQ(versions.size(), 35u);
  ASSERT_TRUE(some && some->option && some->reward);
  EXPECT_FALSE(some->option->empty());
  // A table that was not asked for stays unset, which is different from a table that is present
  // but has no rows.
  EXPECT_FALSE(some->item) << "only the tables asked for";
  ASSERT_TRUE(all && all->option && all->item && all->reward);
  ASSERT_GT(start->game_id, 0);

  RequestPacket_GameEnd end;
  // The end refers to the play that the start opened, so it can be built only once the start's
  // reply has arrived.
  end.game_id = start->game_id;
  end.gid = 1;
  end.is_clear = 1;
  std::optional<ResponsePacket_GameEnd> ended;
  Post<ResponsePacket_GameEnd>("game/gameEnd", end, [&](ResponsePacket_GameEnd reply) { ended = reply; });
  RequestPacket_OfflineGameEnd offline;
  offline.gid = 2;
  offline.is_offline = 2;
  // An offline play is sent with its own start and end times instead of a game id from the server;
  // here it lasts 90 seconds.
  offline.start_datetime = "2024-03-01T09:15:00";
  offline.end_datetime = "2024-03-01T09:16:30";
  NetworkManager::Request("game/offlineGameEnd", offline, Success(), Failure("offline end"));
  RequestPacket_LeagueGameStart leagueStart;
  leagueStart.gid = 1;
  // The end is sent from within the start's reply, because it needs the game id found there. Both
  // are counted.
  Post<ResponsePacket_GameStart>("league/gameStart", leagueStart, [&](ResponsePacket_GameStart reply) {
    RequestPacket_LeagueGameEnd leagueEnd;
    leagueEnd.game_id = reply.game_id;
    leagueEnd.gid = 1;
    Post<ResponsePacket_GameEnd>("league/gameEnd", leagueEnd);
  });
  // Game end, offline end, league start and the league end nested in it. The nested request is
  // sent before the league start is counted, so the total reaches 4 only after the nested one has
  // ended too.
  Expect(4);
  ASSERT_TRUE(ended && ended->server_clear_time);
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());

  // Sent alone and last, because it removes the account that the requests above act for.
  NetworkRequest::RequestRemoveAccount(Success(), Failure("delete"));
  Expect(1);
}

/// A change to the request of one path, for the few paths whose default record the backend rightly refuses.
using Sample = std::pair<const AnyServerPath*, std::function<void(void*)>>;
// Hides the request type, so that changes to different requests fit into one map. The cast back
// from void* holds only if the path passes a request of its own type; taking Req from the path
// itself ties the two together.
template <class Req, class Rep, class Fill>
Sample SampleOf(const ServerPath<Req, Rep>& path, Fill fill) {
  return {&path, [fill](void* request) { fill(*static_cast<Req*>(request)); }};
}

TEST_F(GameServerRoundTrip, EveryDescribedPathIsServedAndItsReplyReadsAsItsRecord) {
  std::optional<ResponsePacket_Login> login;
  NetworkRequest::RequestLogin(
      "guest", "", "Pip", [&](ResponsePacket_Login reply) { login = std::move(reply); }, Failure("login"));
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return login || !endings.failed.empty();
  }));
  ASSERT_TRUE(login && login->user_info);
  PlayerDataManager::state->userData = login->user_info;
  NetworkManager::SetNetworkInfo(login->token, "guest");
  const int uid = login->user_info->uid;

  // Each end reports a play that a start opened.
  std::optional<ResponsePacket_GameStart> game, leagueGame;
  // Both starts go out with their default requests. The ids they return are needed by the two end
  // samples below, so the test waits for both before it probes any path.
  ServerPaths::GameStart.Send({}, [&](ResponsePacket_GameStart reply) { game = reply; }, Failure("game start"));
  ServerPaths::LeagueGameStart.Send(
      {}, [&](ResponsePacket_GameStart reply) { leagueGame = reply; }, Failure("league start"));
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return (game && leagueGame) || !endings.failed.empty();
  }));
  ASSERT_THAT(endings.failed, IsEmpty());

  // The key is the address of the path object, the same pointer that AnyServerPath::All lists, so
  // lookup goes by identity and not by the path's text. A path without an entry is probed with its
  // default record.
  const std::map<const AnyServerPath*, std::function<void(void*)>> samples = {
      SampleOf(ServerPaths::Save,
               [uid](RequestPacket_Save& save) {
                 save.user_info = RawJson{fmt::format(R"({{"uid":{},"sync_version":1}})", uid)};
               }),
      SampleOf(ServerPaths::SetUserNickname, [](RequestPacket_SetUserNickname& name) { name.nickname = "Pip"; }),
      SampleOf(ServerPaths::SetAttendanceReward,
               [](RequestPacket_AttendanceRewardReceived& claim) {
                 claim.attendance_id = 1;
                 claim.day = 1;
                 claim.reward_group_id = 1;
                 claim.received_timestamp = 1'700'000'000;
               }),
      SampleOf(ServerPaths::SetComebackReward,
               [](RequestPacket_ComebackRewardReceived& claim) {
                 claim.comeback_id = 1;
                 claim.reward_group_id = 1;
                 claim.received_timestamp = 1'700'000'000;
               }),
      SampleOf(ServerPaths::GetSpecData, [](RequestPacket_GetSpec& wanted) { wanted.spec_list = "option"; }),
      SampleOf(ServerPaths::SetUserCollectionAlbum,
               [](RequestPacket_CollectAlbum& photo) {
                 photo.album_id = 1;
                 photo.type = 1;
                 photo.photo_info =
                     ResponsePacket_Login::UserCollectAlbumPhotoList{.photo_id = 1, .piece_id_list = "1"};
               }),
      SampleOf(ServerPaths::AfterPurchase,
               [uid](RequestPacketAfterPurchase& purchase) {
                 purchase.payment_id = 5;
                 purchase.receipt = SignedReceipt(5, uid);
               }),
      SampleOf(ServerPaths::GameEnd, [&](RequestPacket_GameEnd& end) { end.game_id = game->game_id; }),
      SampleOf(ServerPaths::LeagueGameEnd,
               [&](RequestPacket_LeagueGameEnd& end) { end.game_id = leagueGame->game_id; }),
  };

  // The account goes last, since nothing after it would find its player.
  std::vector<const AnyServerPath*> paths = AnyServerPath::All();
  // Moves the deletion to the back and keeps the order of the others: A, DeleteUser, B becomes A,
  // B, DeleteUser. The assertion after it also fails if the deletion is not listed at all.
  std::ranges::stable_partition(paths, [](const AnyServerPath* path) { return path != &ServerPaths::DeleteUser; });
  ASSERT_EQ(paths.back(), &ServerPaths::DeleteUser);
  for (const AnyServerPath* path : paths) {
    const std::string name(path->Info().path);
    const auto sample = samples.find(path);
    // Empty means that no answer has come yet, so the wait can tell that apart from an answer of
    // false. Paths are probed one at a time, and the callbacks write to this iteration's variable.
    std::optional<bool> served;
    // A null change leaves the default record as it is. The first callback reports success and
    // ignores its string; the second reports failure.
    path->Probe(
        sample == samples.end() ? nullptr : sample->second, [&](std::string) { served = true; },
        [&] { served = false; });
    // A path that never answers stops the test here, since its callback still refers to a local of
    // this iteration.
    ASSERT_TRUE(StepUntil([&] {
      Http::WaitUntilIdle();
      return served.has_value();
    })) << name;
    // Only an expectation, so the loop goes on and a single run names each path that fails.
    EXPECT_TRUE(*served) << name << ": the backend does not serve it, or its reply does not read as the path's record";
  }
}

// Stands outside the fixture because the server needs its own settings, with a clock that does not
// move.
TEST(GameServerLeague, TheSeasonEndsAtTheServersMomentWhateverTheDevicesZone) {
  IRVManager::Instance();
  Backend::GameService::Settings settings = Backend::GameService::Settings::FromSettings();
  // 2026-12-24T12:00:00 UTC, inside a season of the shipped league table.
  settings.now = [] { return std::int64_t{1'798'113'600}; };
  Backend::Server server{{.dataFolder = Platform::DataFolder::Path(), .game = settings}};
  GameConfig::SetLiveServer(server.Url());
  std::optional<ResponsePacket_Login> login;
  NetworkRequest::RequestLogin(
      "guest", "", "Pip", [&](ResponsePacket_Login reply) { login = std::move(reply); }, [] {});
  // The failure callback above does nothing, so a failed login shows as this wait giving out.
  ASSERT_TRUE(StepUntil([&] {
    Http::WaitUntilIdle();
    return login.has_value();
  }));
  ASSERT_TRUE(login->user_info);
  PlayerDataManager::state->userData = login->user_info;
  NetworkManager::SetNetworkInfo(login->token, "guest");

  // Returns the season's end as the game works it out while the device is in the given zone. The
  // zone is set before the request, so that reading the reply and building the season both happen
  // under it.
  const auto endIn = [&](const char* zone) {
    Clock::SetZone(*TimeZone::Find(zone));
    std::optional<ResponsePacket_GetLeagueInfo> info;
    bool failed = false;
    NetworkRequest::RequestGetLeagueInfo([&](ResponsePacket_GetLeagueInfo reply) { info = std::move(reply); },
                                         [&] { failed = true; });
    EXPECT_TRUE(StepUntil([&] {
      Http::WaitUntilIdle();
      return info.has_value() || failed;
    }));
    EXPECT_TRUE(info) << zone;
    // The default DateTime stands for no season. For UTC the assertion below catches it, and for a
    // later zone it differs from the UTC result, so the comparison fails.
    if (!info || !info->league_info) return DateTime();
    PlayerEvent::LeagueEventData season(info->league_info->id, 1, 0, 1, 0, 1, info->league_info->start_datetime,
                                        info->league_info->end_datetime);
    return season.EndTime();
  };
  // The result under UTC is the reference for the other zones, so it has to be a real season end
  // first.
  const DateTime atUtc = endIn("UTC");
  ASSERT_NE(atUtc, DateTime());
  // One zone ahead of UTC, one behind it and one with a half-hour offset. An end taken as local
  // time would shift by 9 hours in Tokyo and by 5 hours 30 minutes in Kolkata.
  for (const char* zone : {"Asia/Tokyo", "America/Los_Angeles", "Asia/Kolkata"})
    EXPECT_EQ(endIn(zone), atUtc) << zone << ": the game's season end must be the server's";
  // The zone is set through a static call and outlasts this test, so it is put back to a zero
  // offset.
  Clock::SetZone(TimeZone::Fixed(TimeSpan()));
}

}  // namespace
