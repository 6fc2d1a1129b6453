/*
 * Follows the ranked events, which are the win streak, the talent show and the league, from their
 * running time to the claim of their results. Their states live in PlayerDataManager; the tests
 * fill them directly or through a login, and a stub server records which requests go out and
 * answers them. Much depends on the server's clock: after an event ends its results are awaited,
 * and the refreshes ask for them only after a wait. Requests are sent at once but their replies
 * are handled in later frames, so Settle stands between a call and the checks on its reply.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "Ferrow/common/utils/ServerTime.h"
#include "Ferrow/data/net/GameServerStub.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/NetworkRequest.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Larchway.Module.Template/loading/IRVManager.h"
#include "Platform/Prelude.h"
#include "Platform/core/Clock.h"
#include "Platform/net/Http.h"
#include "Platform/net/Reachability.h"
#include "support/platform/Frames.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using WinningState = PlayerEvent::WinningEventData::State;
using TalentState = PlayerEvent::TalentShowEventData::State;

const DateTime kNow(2024, 6, 12, 12);

/// The server's clock at `kNow` plus `seconds`; the device clock follows it.
void SetServerNow(int seconds = 0) {
  // The device clock goes back to `kNow` on each call and the offset is counted from there, so
  // calls with 60 and then 120 do not add up.
  Clock::Set(kNow);
  ServerTime::SetServerTime(static_cast<int>(kNow.ToUnixSeconds()) + seconds, "UTC");
}

int UnixAt(int seconds) { return static_cast<int>(kNow.ToUnixSeconds()) + seconds; }

// The paths in the order the stub heard them, so one check covers both what was asked and how
// often.
std::vector<std::string> Paths(const GameServerStub& server) {
  std::vector<std::string> paths;
  for (const auto& heard : server.heard()) paths.push_back(heard.path);
  return paths;
}

void Settle() {
  // Several rounds, as a reply handled in a frame may send another request.
  for (int i = 0; i < 10; ++i) {
    Http::WaitUntilIdle();
    StepFrames();
  }
}

void SignIn() {
  IRVManager::Instance();
  NetworkManager::SetNetworkInfo("token", "guest");
  // Puts a bare record in place without going through a login, so the event states stay as the
  // test left them.
  PlayerDataManager::state->userData = std::make_shared<UserData>();
  PlayerDataManager::state->userData->uid = 7;
}

ResponsePacket_Login::WinningState Contest(int expiresIn, int groupRanking,
                                           std::optional<std::vector<RankInfo>> results) {
  // The year, week, streak id and group are what a request for the results has to name. `results`
  // keeps three cases apart: no list, an empty list and a filled one.
  ResponsePacket_Login::WinningState contest;
  contest.user_win_streak = UserWinStreak{.year = 2024, .week_number = 24, .win_streak_id = 3, .group_id = 9};
  contest.expire_timestamp = UnixAt(expiresIn);
  contest.my_group_ranking = groupRanking;
  contest.not_reward_ranking_list = std::move(results);
  return contest;
}

TEST(RankingEvent, TheWinStreakStateFollowsItsResultsListAndTheContestEnd) {
  SetServerNow();
  // Nothing is held yet, which counts as ready to start.
  EXPECT_EQ(PlayerDataManager::GetWinningState(), WinningState::StartAble);
  const std::vector<RankInfo> oneResult(1);
  struct Case {
    int expiresIn;
    int groupRanking;
    std::optional<std::vector<RankInfo>> results;
    WinningState expected;
  };
  // A filled list wins over the clock: with an hour still to run, the state is already RewardAble.
  // Without a rank and without a list it is StartAble, ended or not.
  const Case cases[] = {
      // Ended, but only a present, empty list means the results are awaited.
      {-10, 0, std::nullopt, WinningState::StartAble},
      {-10, 0, std::vector<RankInfo>{}, WinningState::Calculate},
      {3600, 4, oneResult, WinningState::RewardAble},
      {3600, 4, std::vector<RankInfo>{}, WinningState::Continue},
      {3600, 0, std::nullopt, WinningState::StartAble},
      // A state that this run's results made has no list: ranked and ended, its results are awaited.
      {-10, 4, std::nullopt, WinningState::Calculate},
      {3600, 4, std::nullopt, WinningState::Continue},
  };
  for (const Case& c : cases) {
    PlayerDataManager::state->winningEventData =
        std::make_shared<ResponsePacket_Login::WinningState>(Contest(c.expiresIn, c.groupRanking, c.results));
    EXPECT_EQ(PlayerDataManager::GetWinningState(), c.expected) << c.expiresIn << " " << c.groupRanking;
  }
}

TEST(RankingEvent, TheWinStreakResultsAreFetchedOnceTheServerHadTimeToSettleThem) {
  SignIn();
  GameServerStub server(GameServerStub::Enciphered(R"({"group_ranking_list":[{"uid":7,"rank":2}]})"));
  // The contest ended at `kNow`. 60 s later the results are not asked for, 120 s later they are.
  SetServerNow(60);
  PlayerDataManager::state->winningEventData =
      std::make_shared<ResponsePacket_Login::WinningState>(Contest(0, 4, std::nullopt));
  PlayerDataManager::RefreshWinningRewardAble();
  Settle();
  EXPECT_THAT(Paths(server), IsEmpty());

  SetServerNow(120);
  PlayerDataManager::RefreshWinningRewardAble();
  // The flag goes up with the call and comes down with the reply, so it marks a fetch that is
  // under way.
  EXPECT_TRUE(PlayerDataManager::state->isCheckWinRewadData);
  Settle();
  ASSERT_THAT(Paths(server), ElementsAre("competition/getWinStreakRewardUserList"));
  const auto body = Json::parse(server.heard()[0].json);
  EXPECT_EQ(std::tuple(body["year"], body["week_number"], body["win_streak_id"], body["group_id"]),
            std::tuple(2024, 24, 3, 9));
  EXPECT_FALSE(PlayerDataManager::state->isCheckWinRewadData);
  // The reply's list has an entry, and that alone moves the state on from awaiting results.
  EXPECT_EQ(PlayerDataManager::GetWinningState(), WinningState::RewardAble);
}

TEST(RankingEvent, ResultsThatComeAfterTheRewardWasTakenAreDropped) {
  SignIn();
  GameServerStub server(GameServerStub::Enciphered(R"({"group_ranking_list":[{"uid":7,"rank":2}]})"));
  // Well past the wait, so it cannot be the clock that keeps a request back.
  SetServerNow(300);
  // Nothing held: nothing to ask about, and no fetch is pending.
  PlayerDataManager::TimerResetWinning(false);
  Settle();
  EXPECT_THAT(Paths(server), IsEmpty());
  EXPECT_FALSE(PlayerDataManager::state->isCheckWinRewadData);

  PlayerDataManager::state->winningEventData =
      std::make_shared<ResponsePacket_Login::WinningState>(Contest(0, 4, std::nullopt));
  PlayerDataManager::RefreshWinningRewardAble();
  // The rank popup pays and drops the state while the request is away.
  PlayerDataManager::state->winningEventData.reset();
  // Both holders are cleared, as the state of the last result shares the object. The reply then
  // finds no state to fill and must not create one, or the reward could be claimed twice.
  PlayerDataManager::state->preWinningEventData.reset();
  Settle();
  ASSERT_THAT(Paths(server), ElementsAre("competition/getWinStreakRewardUserList"));
  EXPECT_FALSE(PlayerDataManager::state->winningEventData);
  EXPECT_FALSE(PlayerDataManager::state->isCheckWinRewadData) << "the fetch is no longer pending";
  EXPECT_EQ(PlayerDataManager::GetWinningState(), WinningState::StartAble);
}

TEST(RankingEvent, ALevelResultAfterTheContestEndedAsksForTheResultsInstead) {
  SignIn();
  GameServerStub server(GameServerStub::Enciphered(R"({"group_ranking_list":[]})"));
  SetServerNow();
  // Ended 5 s ago, which is inside the wait that holds the refresh back. A level result does not
  // wait: it asks for the results at once.
  PlayerDataManager::state->winningEventData =
      std::make_shared<ResponsePacket_Login::WinningState>(Contest(-5, 4, std::nullopt));
  PlayerDataManager::state->winningStreakValue = 6;
  int successes = 0;
  NetworkRequest::RequestWinningGameClear(120, 1, 1, 0, [&] { ++successes; }, nullptr);
  Settle();
  EXPECT_THAT(Paths(server), ElementsAre("competition/getWinStreakRewardUserList"));
  // The streak of 6 belonged to the contest that ended.
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, 0);
  // The success callback stands for a counted level result, and this one was not counted.
  EXPECT_EQ(successes, 0);
}

TEST(RankingEvent, ALevelResultUpdatesTheStreakOrOnlyTakesTheResultsOnceTheTimerRanOut) {
  SignIn();
  SetServerNow();
  // Both level results below get this same reply. It carries a running streak as well as a results
  // list, so the checks show which part was used.
  GameServerStub server(GameServerStub::Enciphered(
      R"({"user_win_streak":{"year":2024,"week_number":24,"curr_win_streak":4,"best_win_streak":6},
          "expire_timestamp":)" +
      std::to_string(UnixAt(3600)) + R"(,"my_group_ranking":2,"not_reward_ranking_list":[{"uid":1}]})"));
  int successes = 0;

  // A reply that comes for a player who held no streak: it is taken as the new state.
  NetworkRequest::RequestWinningGameClear(120, 1, 1, 0, [&] { ++successes; }, nullptr);
  Settle();
  ASSERT_TRUE(PlayerDataManager::state->winningEventData);
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, 4);
  EXPECT_EQ(PlayerDataManager::state->winningEventData->my_group_ranking, 2);
  EXPECT_EQ(PlayerDataManager::state->preWinningEventData, PlayerDataManager::state->winningEventData)
      << "the state of the last result is the live state, not a copy";
  EXPECT_TRUE(PlayerDataManager::isCheckWinner());
  EXPECT_EQ(successes, 1);
  // Dropped, as a claim drops it: the lobby's fly-in still reads the streak that the result left.
  const std::weak_ptr<ResponsePacket_Login::WinningState> shown = PlayerDataManager::state->winningEventData;
  PlayerDataManager::state->winningEventData.reset();
  ASSERT_FALSE(shown.expired());
  EXPECT_EQ(PlayerDataManager::state->preWinningEventData->user_win_streak->curr_win_streak, 4);

  // In a group whose countdown has run out but whose results are not yet due on the server clock.
  PlayerDataManager::state->winningEventData =
      std::make_shared<ResponsePacket_Login::WinningState>(Contest(3600, 4, std::nullopt));
  // Only the device's clock jumps, by two hours, past the contest's end one hour after `kNow`.
  Clock::Set(kNow.AddHours(2));
  NetworkRequest::RequestWinningGameClear(121, 0, 1, 0, [&] { ++successes; }, nullptr);
  Settle();
  // Still the one success from before: of this reply the results list is taken, and the result is
  // not reported as counted.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(PlayerDataManager::state->winningEventData->not_reward_ranking_list->size(), 1u);
  EXPECT_TRUE(PlayerDataManager::isCheckWinner());
}

TEST(RankingEvent, TheLoginKeepsResultsWithoutARunningShowAndOpensItsEvents) {
  SignIn();
  SetServerNow();
  ResponsePacket_Login::talentShowState talent;
  // Year 0 stands for no running show. The results beside it are from week 23 and are kept on
  // their own.
  talent.user_talent_show = UserTalentShow{.year = 0};
  talent.not_reward_ranking_list = std::vector{
      PlayerEvent::TalentRewardUser{.year = 2024, .week_number = 23, .show_id = 2, .group_id = 5, .uid = 7}};
  ResponsePacket_Login::leagueState league;
  // Present but empty: there is nothing to claim, so no reward data is made for the league.
  league.not_reward_ranking_list = std::vector<PlayerEvent::LeagueRewardUser>{};
  PlayerDataManager::SetLoginRankingStates(talent, league, Contest(3600, 0, std::nullopt));
  // The first flag opens the talent show and the second leaves the league closed, so one event is
  // listed.
  PlayerDataManager::SetOpenedRankingEvents(true, false);

  const PlayerDataManager::RankedEventState& events = *PlayerDataManager::rankedEvents;
  EXPECT_FALSE(events.talentEventData);
  ASSERT_TRUE(events.RewardAbleTalentEventData);
  EXPECT_EQ(std::tuple(events.RewardAbleTalentEventData->week_number, events.RewardAbleTalentEventData->group_id,
                       events.RewardAbleTalentEventData->request_timestamp),
            std::tuple(23, 5, 0));
  EXPECT_FALSE(events.RewardAbleLeagueEventData);
  EXPECT_EQ(PlayerDataManager::GetTalentShowState(), TalentState::RewardAble);
  EXPECT_THAT(events.OpenedOutGameEventList, ElementsAre(PlayerEvent::EventType::TalentShow));
  EXPECT_TRUE(PlayerDataManager::state->IsOpenTalentShow);

  // A later login without a win-streak state keeps the contest's timing but no streak, and so no rank to check.
  PlayerDataManager::SetLoginRankingStates(std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(PlayerDataManager::state->winningEventData);
  EXPECT_FALSE(PlayerDataManager::state->winningEventData->user_win_streak);
  EXPECT_EQ(PlayerDataManager::state->winningEventData->expire_timestamp, UnixAt(3600));
}

TEST(RankingEvent, AnEndedShowAsksForItsRankingOnceAndNotBeforeTheWait) {
  SignIn();
  GameServerStub server(GameServerStub::Enciphered(R"({"ranking_list":[{"uid":7,"rank":1}]})"));
  SetServerNow();
  // The show ended 60 s ago.
  PlayerDataManager::rankedEvents->talentEventData =
      std::make_shared<PlayerEvent::TalentShowEventData>(2024, 24, 2, 5, 30, 1, UnixAt(-60), -1);
  PlayerDataManager::RefreshTalentRewardAble();
  // The refresh moves the ended show out of the running slot and into this one. Holding the
  // pointer here lets the test watch the same object through its request.
  const auto result = PlayerDataManager::rankedEvents->RewardAbleTalentEventData;
  ASSERT_TRUE(result);
  EXPECT_FALSE(PlayerDataManager::rankedEvents->talentEventData);
  // The wait is 120 s from the end, of which 60 have passed.
  EXPECT_DOUBLE_EQ(result->GetRequestAbleRemainTime(), 60);
  Settle();
  EXPECT_THAT(Paths(server), IsEmpty());

  SetServerNow(60);
  // Called twice in a row: the first call raises `isRequesting`, and the second finds it up and
  // sends nothing.
  result->RequestRewardUserList();
  result->RequestRewardUserList();
  EXPECT_TRUE(result->isRequesting);
  Settle();
  EXPECT_THAT(Paths(server), ElementsAre("game/getTalentRewardUserList"));
  EXPECT_FALSE(result->isRequesting);
  ASSERT_TRUE(result->rankList);
  EXPECT_EQ(result->rankList->size(), 1u);
}

TEST(RankingEvent, ARankingRequestThatCannotBeSentOfflineIsAFailure) {
  SignIn();
  SetServerNow();
  Reachability::Set(false);
  Settle();
  PlayerEvent::TalentRewardAbleData result(std::vector{PlayerEvent::TalentRewardUser{.uid = 7}});
  // The list given to the constructor is removed, so a list found afterwards could have come only
  // from the request.
  result.rankList.reset();
  result.RequestRewardUserList();
  // No frame was stepped, so the flag is lowered within the call. Left up, it would block the next
  // try.
  EXPECT_FALSE(result.isRequesting);
  EXPECT_FALSE(result.rankList);
  // Without a show or a league held, their rankings fail at once.
  int failures = 0;
  // Back online, so that the two failures below come from the missing events and not from the
  // connection.
  Reachability::Set(true);
  Settle();
  NetworkRequest::RequestGetTalentShowRank(nullptr, [&] { ++failures; });
  NetworkRequest::RequestGetLeagueRank(nullptr, [&] { ++failures; });
  // Checked without Settle: both callbacks have run by the time the calls return.
  EXPECT_EQ(failures, 2);
}

TEST(RankingEvent, TheWinCountersReadTheBestAndTheCurrentStreak) {
  struct Case {
    int best;
    int current;
    bool isBest;
    int count;
    bool isWin;
  };
  // The current streak counts as the best only when it equals a best above 0, so 0 and 0 does not.
  // A current 3 over a best of 0 gives a count of 0 and no win.
  const Case cases[] = {{0, 3, false, 0, false}, {0, 0, false, 0, true}, {5, 5, true, 5, true}, {5, 2, false, 2, true}};
  for (const Case& c : cases) {
    auto contest = Contest(3600, 1, std::nullopt);
    contest.user_win_streak->best_win_streak = c.best;
    contest.user_win_streak->curr_win_streak = c.current;
    PlayerDataManager::state->winningEventData = std::make_shared<ResponsePacket_Login::WinningState>(contest);
    EXPECT_EQ(std::tuple(PlayerDataManager::isCheckBestWin(), PlayerDataManager::CheckWinCnt(),
                         PlayerDataManager::IsCheckWin()),
              std::tuple(c.isBest, c.count, c.isWin))
        << c.best << " " << c.current;
  }
}

TEST(RankingEvent, WhenTheServerRunsNoContestTheWinStreakStaysStartable) {
  SignIn();
  SetServerNow();
  // The reply has no `user_win_streak`, and its end time is 0.
  GameServerStub server(GameServerStub::Enciphered(
      R"({"is_first":false,"not_reward_ranking_list":[],"remain_time":0,"expire_timestamp":0,"start_timestamp":0,)"
      R"("my_group_ranking":0})"));
  int successes = 0;
  NetworkRequest::RequestWinningGameClear(50, 1, 1, 0, [&] { ++successes; }, nullptr);
  Settle();
  // Having no contest is not an error: the level result is still reported as a success.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(PlayerDataManager::GetWinningState(), WinningState::StartAble);
  EXPECT_EQ(PlayerDataManager::state->winningStreakValue, 0);
  // The next result finds nothing to settle, and asks for nothing.
  NetworkRequest::RequestWinningGameClear(51, 1, 1, 0, [&] { ++successes; }, nullptr);
  Settle();
  // One path for two level results. The state kept from the first reply has no streak and no rank,
  // so its past end does not lead to a request for results.
  EXPECT_THAT(Paths(server), ElementsAre("competition/winStreakResult"));
}

TEST(RankingEvent, TheFetchedRankingIsKeptWithLeaguePlayersFromTheVersionsLastLevelFirst) {
  SignIn();
  // Level 100 is the last of this version, and from there on league players are placed ahead of
  // the others.
  SpecDataManager::Instance().specData.mobile_version = std::vector{SpecMobileVersion{.id = 1, .max_level = 100}};
  GameServerStub server(GameServerStub::Enciphered(
      R"({"globalRankingInfo":{"my_ranking":9,"ranking_list":[{"uid":3,"score":120},)"
      R"({"uid":7,"score":100,"league_info":{"tiara":4}},{"uid":5,"score":99,"league_info":{"tiara":9}}]}})"));
  int ends = 0;
  NetworkRequest::RequestGetGlobalRank(nullptr, [&] { ++ends; });
  Settle();
  EXPECT_EQ(ends, 1);
  ASSERT_TRUE(PlayerDataManager::state->globalRank);
  const RequestPacket_GlobalRank& ranking = *PlayerDataManager::state->globalRank->globalRankingInfo;
  ASSERT_EQ(ranking.ranking_list.size(), 3u);
  // Uid 7 has reached 100 and has league data, so it passes the score of 120, which has none. Uid
  // 5 has more tiaras but stands at 99, so they do not count and it stays last.
  EXPECT_EQ(std::tuple(ranking.ranking_list[0].uid, ranking.ranking_list[1].uid, ranking.ranking_list[2].uid),
            std::tuple(7, 3, 5));
  // Worked out again after the sorting: the reply said 9, and uid 7 is now first.
  EXPECT_EQ(ranking.my_ranking, 1);
}

TEST(RankingEvent, ALeagueEndIsReadOnceFromTheDevicesClockAndAnEmptyOneNeverComes) {
  Clock::Set(DateTime(2024, 6, 12, 12));
  Clock::SetZone(*TimeZone::Find("Europe/Berlin"));
  // The times carry no zone and are read in the device's own. Berlin is at UTC+2 in June, so 23:00
  // is 21:00 UTC, and that is 14:00 at UTC-7.
  PlayerEvent::LeagueEventData league(4, 1, 7, 3, 20, 2, "2024-06-10 00:00:00", "2024-06-16 23:00:00");
  // 23:00 in Berlin is 14:00 in Los Angeles.
  EXPECT_EQ(league.EndTime(), DateTime(2024, 6, 16, 14));
  // If the text were read again in the new zone, the end would move by seven hours.
  Clock::SetZone(*TimeZone::Find("Asia/Seoul"));
  EXPECT_EQ(league.EndTime(), DateTime(2024, 6, 16, 14));
  EXPECT_FALSE(league.IsOver());

  // An empty end is 30 days from the present time and is worked out anew on each call, so it moves
  // along with the clock and is not reached in September either.
  PlayerEvent::LeagueEventData endless(4, 1, 7, 3, 20, 2, "", "");
  EXPECT_EQ(endless.EndTime(), MNTimer::CurrentTimePST().AddDays(30));
  Clock::Set(DateTime(2024, 9, 1));
  EXPECT_EQ(endless.EndTime(), MNTimer::CurrentTimePST().AddDays(30));
  EXPECT_FALSE(endless.IsOver());
}

}  // namespace
