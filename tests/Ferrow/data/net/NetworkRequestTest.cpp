/*
 * Checks which game operations go out depending on login and network, what fields they carry, and
 * how some reply records behave once read. The request tests count callbacks in one local record,
 * let a fixed number of rounds pass, and then compare the counts with the paths and bodies that
 * the stub server heard. Token, reachability and retry delay are static client state set at the
 * start of a test. The record tests need no server: they sort a ranking and parse a login reply
 * directly.
 */
#include "Ferrow/data/net/NetworkRequest.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/PacketContainer.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/Prelude.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Every callback of the operations below lands here.
struct Heard {
  int successes = 0;
  int failures = 0;
  // This and the two helpers below capture the object's address, so it must stay in place until
  // the requests using it are over.
  NetworkRequest::Done Success() {
    return [this] { ++successes; };
  }
  NetworkRequest::Done Failure() {
    return [this] { ++failures; };
  }
  template <class T>
  NetworkRequest::Reply<T> Record() {
    // The record itself is dropped; a typed reply counts as a success like an untyped one.
    return [this](T) { ++successes; };
  }
};

std::vector<std::string> Paths(const GameServerStub& server) {
  std::vector<std::string> paths;
  for (const auto& heard : server.heard()) paths.push_back(heard.path);
  return paths;
}

// Runs a fixed ten rounds instead of waiting for a condition, because several tests must show that
// nothing happens. It asserts nothing, so the checks after it decide.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    Http::WaitUntilIdle();
    StepFrames();
  }
}

TEST(NetworkRequest, BeforeTheFirstLoginTheGatedOperationsSendNothingAndCallNothing) {
  IRVManager::Instance();
  GameServerStub server(GameServerStub::Enciphered("{}"));
  Heard heard;
  NetworkRequest::RequestSetUserNickname("Pip", heard.Success(), heard.Failure());
  // Both callbacks count as successes here, so whichever one ran would break the expected zero.
  NetworkRequest::RequestGetGlobalRank(heard.Success(), heard.Success());
  NetworkRequest::RequestAttendanceRewardReceived(heard.Success(), heard.Failure(), 1, 2, 3, 4);
  NetworkRequest::RequestSave(RawJson{"{}"}, heard.Success(), heard.Failure());
  NetworkRequest::RequestGuildGetHeartReqest(heard.Record<ResponsePacketGetHeartList>(), heard.Failure());
  Settle();
  // The gated operations drop the call silently: neither callback runs, so a caller must not wait
  // for one before login.
  EXPECT_EQ(std::tuple(heard.successes, heard.failures), std::tuple(0, 0));

  // The A/B test and the notice read fail at once, the latter so that the lobby's chain goes on; the win streak needs
  // only the network.
  NetworkRequest::RequestGetABTestInfo(heard.Record<ResponsePacket_ABTestInfo>(), heard.Failure());
  NetworkRequest::RequestNoticeGetItem(heard.Success(), heard.Failure(), {1, 2});
  // Checked without stepping a frame, so both failures must have been reported before the calls
  // returned.
  EXPECT_EQ(heard.failures, 2);
  NetworkRequest::RequestWinningRanking(2024, 9, 3, heard.Record<WinStreakResultResponse>(), heard.Failure());
  Settle();
  EXPECT_THAT(Paths(server), ElementsAre("competition/getWinStreakRankingInfo"));
  EXPECT_EQ(std::tuple(heard.successes, heard.failures), std::tuple(1, 2));
  const auto body = Json::parse(server.heard()[0].json);
  // Without a login the request still goes out, with uid 0 and the guest platform as its identity.
  EXPECT_EQ(std::tuple(body["uid"], body["auth_platform"], body["year"], body["week_number"], body["win_streak_id"]),
            std::tuple(0, "guest", 2024, 9, 3));
}

TEST(NetworkRequest, OfflineWithATokenOnlyTheAlbumIsSentAndItsFailureIsNotQueued) {
  IRVManager::Instance();
  // Failed attempts follow each other without a delay, which shortens the wait for the album's
  // failure.
  NetworkManager::defaultSecondDelay() = 0;
  NetworkManager::SetNetworkInfo("token", "guest");
  Reachability::Set(false);
  Heard heard;
  // With a token but no network, saving is dropped without a callback and adds nothing to the
  // counts below.
  NetworkRequest::RequestSave(RawJson{"{}"}, heard.Success(), heard.Failure());
  NetworkRequest::RequestWinningRanking(1, 1, 1, heard.Record<WinStreakResultResponse>(), heard.Failure());
  NetworkRequest::RequestAlbumSave(3, 1, "", true, {}, heard.Record<bool>(), heard.Failure());
  // The win streak's ranking fails at once, so that its loading popup closes; the album's fails once it was sent.
  ASSERT_TRUE(StepUntilInRealTime([&] { return heard.failures == 2; })) << "waited for the album's failure";
  Settle();
  // The two failures belong to the ranking and the album. Settling first would reveal a late third
  // callback.
  EXPECT_EQ(std::tuple(heard.successes, heard.failures), std::tuple(0, 2));
  EXPECT_THAT(PacketContainer::data().arr, IsEmpty());
}

TEST(NetworkRequest, SignedInRequestsCarryTheirFieldsAndTheGuildOnesGoPlain) {
  IRVManager::Instance();
  // The same reply serves the three requests: the guild one reads its list, while the others only
  // have to succeed.
  GameServerStub server(GameServerStub::Enciphered(R"({"help_list":[{"sender_uid":8}]})"));
  NetworkManager::SetNetworkInfo("token", "facebook");
  Heard heard;
  std::vector<GetHelpList> help;
  NetworkRequest::RequestGuildGetHeartReqest([&](ResponsePacketGetHeartList reply) { help = reply.help_list; },
                                             heard.Failure());
  // Settling after each request fixes the order of arrival, so the requests can be checked by
  // index below.
  Settle();
  NetworkRequest::RequestSave(RawJson{R"({"coin":10})"}, heard.Success(), heard.Failure());
  Settle();
  // Starts as false, so finding it true shows that the album's success callback ran and what it
  // was given.
  bool isClear = false;
  NetworkRequest::RequestAlbumSave(3, 2, "2024-01-01", true, {}, [&](bool clear) { isClear = clear; }, heard.Failure());
  Settle();

  const auto requests = server.heard();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "guild/getHelpList");
  // The stub copies the body into json when there is no "k" wrapper, so equality means that the
  // request came unenciphered.
  EXPECT_EQ(requests[0].body, requests[0].json);
  // The guild request says "guest" although the login platform is "facebook"; the save below
  // carries the real one.
  EXPECT_EQ(Json::parse(requests[0].body)["auth_platform"], "guest");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].sender_uid, 8);

  const auto save = Json::parse(requests[1].json);
  // The two differ only when the stub found a wrapper and deciphered it.
  EXPECT_NE(requests[1].body, requests[1].json);
  EXPECT_EQ(std::tuple(save["auth_platform"], save["user_info"]["coin"]), std::tuple("facebook", 10));
  EXPECT_EQ(heard.successes, 1);
  EXPECT_EQ(Json::parse(requests[2].json)["completed_date"], "2024-01-01");
  EXPECT_TRUE(isClear);
  EXPECT_EQ(heard.failures, 0);
}

TEST(RankingRecords, TheGlobalRankingPutsLeaguePlayersFirstByPointsAndRenumbers) {
  // Builds a row from the values that the order depends on. A league record is attached only when
  // points are given, so a row can also stand for a player without a league.
  const auto row = [](int uid, int score, std::optional<int> tiara) {
    std::optional<ResponsePacket_GetLeagueInfo::UserLeague> league;
    if (tiara) league.emplace().tiara = *tiara;
    return RankInfo(uid, false, league, "", 0, score, 0, "", 0, 0, 0);
  };
  ResponPacket_GlobalRank reply;
  reply.globalRankingInfo.emplace();
  reply.globalRankingInfo->my_ranking = 77;
  // A league record below the highest level counts as an ordinary row.
  reply.globalRankingInfo->ranking_list = {row(1, 500, std::nullopt), row(2, 300, 5), row(3, 299, 50), row(4, 300, 9),
                                           row(5, 10, std::nullopt)};
  // Rows at 300 with a league come first by points: uid 4 with 9, then uid 2 with 5. The rest
  // follow by score: uid 1 with 500, uid 3 with 299, uid 5 with 10. Uid 3, despite its 50 points,
  // is therefore fourth, and that place replaces the 77.
  reply.Sort(300, 3);
  std::vector<std::pair<int, int>> order;
  for (const RankInfo& info : reply.globalRankingInfo->ranking_list) order.emplace_back(info.uid, info.rank);
  EXPECT_THAT(order, ElementsAre(std::pair(4, 1), std::pair(2, 2), std::pair(1, 3), std::pair(3, 4), std::pair(5, 5)));
  EXPECT_EQ(reply.globalRankingInfo->my_ranking, 4);

  // Uid 99 is not in the list, so the player's own ranking stays as it was.
  reply.Sort(300, 99);
  EXPECT_EQ(reply.globalRankingInfo->my_ranking, 4);

  ResponsePacket_GetLeagueRewardUserList rewards;
  // With no list at all the answer is false, not an error.
  EXPECT_FALSE(rewards.IsContainsPlayer(3));
  rewards.ranking_list = {row(3, 0, std::nullopt)};
  // Being listed is not enough: the player counts only once the row has a rank, as the 2 set below
  // shows.
  EXPECT_FALSE(rewards.IsContainsPlayer(3));
  rewards.ranking_list->front().rank = 2;
  EXPECT_TRUE(rewards.IsContainsPlayer(3));
}

TEST(RankingRecords, ALoginReplyWithoutListsLeavesThemEmptyAndReadsNestedRecords) {
  const auto reply = FromJson<ResponsePacket_Login>(
      R"({"token":"t","server_time":5,"comeback_reward":{"id":2,"reward_group_id":9},
          "current_user_league":{"user_league":{"league_id":4,"tiara":13}},"last_access_at":"2024-03-09T17:05:30"})",
      "login");
  EXPECT_THAT(reply.user_notice, IsEmpty());
  EXPECT_THAT(reply.user_collection_album_list, IsEmpty());
  ASSERT_TRUE(reply.comeback_reward && reply.current_user_league && reply.current_user_league->user_league);
  EXPECT_EQ(reply.comeback_reward->reward_group_id, 9);
  EXPECT_EQ(reply.current_user_league->user_league->tiara, 13);
  EXPECT_FALSE(reply.current_user_win_streak);
  EXPECT_TRUE(reply.last_access_at);

  // The comeback reward that the player is shown is the one that is paid, whatever the tables do meanwhile.
  SpecDataManager& spec = SpecDataManager::Instance();
  // Only the first row belongs to the reply's group 9; the second is there to be left out.
  spec.specData.reward = {{.id = 1, .group_id = 9, .item_id = 2, .reward_count = 300},
                          {.id = 2, .group_id = 8, .item_id = 4, .reward_count = 1}};
  // The reply was parsed before the table was filled, so the rewards are looked up by this call.
  // It must come before the table is cleared, since the record keeps what it found for later
  // calls.
  ASSERT_THAT(reply.comeback_reward->Rewards(), testing::SizeIs(1));
  spec.specData.reward->clear();
  ASSERT_THAT(reply.comeback_reward->Rewards(), testing::SizeIs(1));
  EXPECT_EQ(reply.comeback_reward->Rewards()[0].reward_count, 300);
}

}  // namespace
