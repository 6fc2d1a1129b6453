/*
 * Fills the request records of the game's server calls and sends them through the entries of
 * `ServerPaths`, with the caller's callbacks passed along. Most calls leave the reply to the
 * caller; the global and team rankings and the win-streak report first write it into
 * `PlayerDataManager`, so their callbacks find the new state there. Several ranking and contest
 * calls check beforehand that their path is open or that the player has the event, and may end
 * without sending. The platform that a save carries comes from `NetworkManager`, so a login has to
 * be stored there first.
 */
#include "Ferrow/data/net/NetworkRequest.h"

#include <limits>

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/net/ServerPaths.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/data/spec/SpecDataManager.h"
#include "Ferrow/events/MNTimer.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"

namespace {

// Callers may leave a callback out, and calling an empty `std::function` throws, so the handlers
// in this file that run a `Done` themselves go through here.
void Call(const NetworkRequest::Done& action) {
  if (action) action();
}

// Shared by the reward claim and the reward ranking list of the win streak, so that both name a
// group by the same four values. All four are plain ints, so a swapped pair still compiles.
RequestPacket_Winning_Reward WinningGroup(int year, int week_number, int win_streak_id, int group_id) {
  RequestPacket_Winning_Reward request;
  request.year = year;
  request.week_number = week_number;
  request.win_streak_id = win_streak_id;
  request.group_id = group_id;
  return request;
}

}  // namespace

// False as well when there is no `IRVManager` or it has no verifier yet. The order of the tests
// matters: the status is asked for only once both are known to exist.
bool NetworkRequest::IsNetVerified() {
  const IRVManager* reachability = IRVManager::Find();
  return reachability && reachability->internetReachabilityVerifier &&
         reachability->CurrentNetStatus() == NetStatus::NetVerified;
}

// The token is empty until a login's token is stored in `NetworkManager`, so a verified connection
// before that still gives false.
bool NetworkRequest::IsOnlineWithToken() { return IsNetVerified() && !NetworkManager::token().empty(); }

// The reply reaches `onSuccess` as it was read. The caller still has to look at its id, since -1
// stands for no build info.
void NetworkRequest::RequestGetBuildInfo(Reply<ResponsePacket_GetBuildInfo> onSuccess, Done onFail) {
  ServerPaths::GetBuildInfo.Send(ReqBase{}, std::move(onSuccess), std::move(onFail));
}

// `NetworkManager` reads `auth_platform` and `auth_id` back out of this request's JSON to add the
// sign-in proof, so both must name the same account. Nothing here keeps the token of the reply;
// the caller has to hand it to `SetNetworkInfo` before requests that need it.
void NetworkRequest::RequestLogin(std::string auth_platform, std::string auth_id, std::string nickname,
                                  Reply<ResponsePacket_Login> onSuccess, Done onFail) {
  RequestPacket_Login request;
  request.auth_platform = std::move(auth_platform);
  request.auth_id = std::move(auth_id);
  request.nickname = std::move(nickname);
  // Without a notifications manager the login still goes out, with an empty `push_id`.
  if (const auto* notifications = NotificationWrapper::NotificationsManager::Find())
    request.push_id = notifications->GetPushUserId();
  request.offline_last_level_clear_time =
      Modules::GameUtils::ConvertToTimestamp(AppEventDataManager::Data().offline_last_level_clear_Date);
  ServerPaths::Login.Send(request, std::move(onSuccess), std::move(onFail));
}

// The platform is the one kept from the last login, not a parameter. Before `SetNetworkInfo` has
// run it is an empty text.
void NetworkRequest::RequestSave(RawJson userData, Done onSuccess, Done onFail) {
  RequestPacket_Save request;
  request.auth_platform = NetworkManager::auth_platform();
  request.user_info = std::move(userData);
  ServerPaths::Save.Send(request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetABTestInfo(Reply<ResponsePacket_ABTestInfo> onSuccess, Done onFail) {
  ServerPaths::GetABTestInfo.Send(ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestSetUserNickname(std::string nickname, Done onSuccess, Done onFail) {
  ServerPaths::SetUserNickname.Send(RequestPacket_SetUserNickname(std::move(nickname)), std::move(onSuccess),
                                    std::move(onFail));
}

// Only asks the server. The token and the local player data stay as they are, so clearing them is
// up to the caller.
void NetworkRequest::RequestRemoveAccount(Done onSuccesss, Done onFail) {
  ServerPaths::DeleteUser.Send(ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

// `itemList` holds the ids of notices, as the login reply gave them, not the `item_id` of their
// gifts. One request covers the whole list.
void NetworkRequest::RequestNoticeGetItem(Done onSuccesss, Done onFail, std::vector<int> itemList) {
  RequestPacket_NoticeData request;
  request.id_list = std::move(itemList);
  ServerPaths::SetReadUserNotice.Send(request, std::move(onSuccesss), std::move(onFail));
}

// The reward is not paid here; the call just reports it. The four ints in a row are easy to swap:
// `id` goes out as `attendance_id`, and the time is the caller's, sent unchanged.
void NetworkRequest::RequestAttendanceRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp,
                                                     int day, int reward_group_id) {
  RequestPacket_AttendanceRewardReceived request;
  request.attendance_id = id;
  request.received_timestamp = received_timestamp;
  request.day = day;
  request.reward_group_id = reward_group_id;
  ServerPaths::SetAttendanceReward.Send(request, std::move(onSuccesss), std::move(onFail));
}

// `id` and `reward_group_id` are those of the login reply's `Login_ComebackReward`. As with
// attendance, this reports the reward and leaves paying it to the caller.
void NetworkRequest::RequestComebackRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp,
                                                   int reward_group_id) {
  RequestPacket_ComebackRewardReceived request;
  request.comeback_id = id;
  request.received_timestamp = received_timestamp;
  request.reward_group_id = reward_group_id;
  ServerPaths::SetComebackReward.Send(request, std::move(onSuccesss), std::move(onFail));
}

// Despite its name, `list` is a single photo, so an album with three changed photos takes three
// calls. `completed_data` goes out as `completed_date`, which is empty while the album is
// unfinished.
void NetworkRequest::RequestAlbumSave(int album_id, int type, std::string completed_data, bool isClear,
                                      ResponsePacket_Login::UserCollectAlbumPhotoList list, Reply<bool> onSuccess,
                                      Done onFail) {
  RequestPacket_CollectAlbum request;
  request.album_id = album_id;
  request.type = type;
  request.completed_date = std::move(completed_data);
  request.photo_info = std::move(list);
  ServerPaths::SetUserCollectionAlbum.Send(
      request,
      [onSuccess = std::move(onSuccess), isClear] {
        // `isClear` is never sent. It is kept from the call and handed back, so a true here means
        // that the caller passed true and the request succeeded, not that the server judged the
        // album complete.
        if (onSuccess) onSuccess(isClear);
      },
      std::move(onFail));
}

void NetworkRequest::RequestCheckSurvey(int surveyID, Reply<ResponsePacket_CheckSurvey> onSuccess, Done onFail) {
  RequestPacket_CheckSurvey request;
  request.survey_id = surveyID;
  ServerPaths::CheckSurvey.Send(request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestCompleteSurvey(int surveyID, std::vector<UserSubmitData> surveyResult,
                                           Reply<ResponsePacket_CompleteSurvey> onSuccess, Done onFail) {
  RequestPacket_CompleteSurvey request;
  request.survey_id = surveyID;
  request.survey_result = std::move(surveyResult);
  // Level and episode are read when the answers are sent, so they give the progress at that moment
  // rather than when the survey was opened.
  request.last_level = PlayerDataManager::Level();
  request.last_episode = PlayerDataManager::CurrentEpisode();
  ServerPaths::CompleteSurvey.Send(request, std::move(onSuccess), std::move(onFail));
}

// The first callback is ignored; a caller that wants to know of the success must pass
// `onEndAction`.
void NetworkRequest::RequestGetGlobalRank(Done /*onSuccess*/, Done onEndAction, Done onFail) {
  ServerPaths::GetGlobalRankingInfo.Send(
      ReqBase{},
      [onEndAction = std::move(onEndAction)](ResponPacket_GlobalRank reply) {
        // League rows rank by league score from the version's last level on; without a version row none does.
        const SpecDataManager* spec = SpecDataManager::Find();
        // Looked up when the reply arrives. With a `max_level` of 300 the sort gets 300; with no
        // row it gets the largest int, a level that no row reaches.
        const std::optional<SpecMobileVersion> version = spec ? spec->GetVersionSpec() : std::nullopt;
        reply.Sort(version ? version->max_level : std::numeric_limits<int>::max(), PlayerDataManager::UserID());
        // Stored after the sort and before the callback, so `onEndAction` can read the sorted
        // ranking from the player state.
        PlayerDataManager::state->globalRank = std::move(reply);
        Call(onEndAction);
      },
      [onFail = std::move(onFail)] { Call(onFail); });
}

// While the path is closed neither callback runs, so a caller must not wait for one. As with the
// global ranking, the first callback is ignored.
void NetworkRequest::RequestGetTeamRank(Done /*onSuccess*/, Done onEndAction, Done onFail) {
  if (!ServerPaths::GetGuildGlobalRankingInfo.Info().IsOpen()) return;
  RequestPacket_GuildGlobalRank request;
  request.guild_id = PlayerDataManager::state->guild_id;
  ServerPaths::GetGuildGlobalRankingInfo.Send(
      request,
      [onEndAction = std::move(onEndAction)](ResponPacket_GuildRank reply) {
        // Unlike the global ranking, the rows are kept in the order of the reply.
        PlayerDataManager::state->guildRank = std::move(reply);
        Call(onEndAction);
      },
      [onFail = std::move(onFail)] { Call(onFail); });
}

// With the path closed or no show at hand, `onFail` runs before this call returns, so the caller
// must be ready for it by then.
void NetworkRequest::RequestGetTalentShowRank(Reply<ResponsePacket_TalentShowRank> onSuccess, Done onFail) {
  if (!ServerPaths::GetTalentRankingInfo.Info().IsOpen()) return Call(onFail);
  const std::shared_ptr<PlayerEvent::TalentShowEventData> show = PlayerDataManager::rankedEvents->talentEventData;
  if (!show) return Call(onFail);
  RequestPacket_TalentShowRank request;
  request.year = show->year;
  request.week_number = show->week;
  request.show_id = show->show_id;
  ServerPaths::GetTalentRankingInfo.Send(request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetTalentRewardUserList(RequestPacket_TalentShowRewardUserList data,
                                                    Reply<ResponsePacket_TalentShowRewardUserList> onSuccess,
                                                    Done onFail) {
  // Just these four fields are taken over; anything else set in `data` stays behind.
  RequestPacket_TalentShowRewardUserList request;
  request.year = data.year;
  request.week_number = data.week_number;
  request.show_id = data.show_id;
  request.group_id = data.group_id;
  ServerPaths::GetTalentRewardUserList.Send(request, std::move(onSuccess), std::move(onFail));
}

// Uses the same record as the reward user list, so the claim names its group exactly as that query
// does.
void NetworkRequest::RequestSetTalentRankingReward(int year, int week, int show_id, int group_id,
                                                   Reply<ResponsePacket_SetTalentShowRankingReward> onSuccess,
                                                   Done onFail) {
  RequestPacket_TalentShowRewardUserList request;
  request.year = year;
  request.week_number = week;
  request.show_id = show_id;
  request.group_id = group_id;
  ServerPaths::SetTalentRankingReward.Send(request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetLeagueRank(Reply<ResponsePacket_GetLeagueRank> onSuccess, Done onFail) {
  // A closed path ends the call without a callback, whereas a player without league data gets
  // `onFail` at once.
  if (!ServerPaths::GetLeagueRankingInfo.Info().IsOpen()) return;
  if (!PlayerDataManager::rankedEvents->leagueEventData) return Call(onFail);
  // The request names no league; the local league data only decides whether to ask.
  ServerPaths::GetLeagueRankingInfo.Send(ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetLeagueRewardUserList(int league_id, int group_id,
                                                    Reply<ResponsePacket_GetLeagueRewardUserList> onSuccess,
                                                    Done onFail) {
  ServerPaths::GetLeagueRewardUserList.Send(RequestPacket_LeagueRewardUsers(league_id, group_id), std::move(onSuccess),
                                            std::move(onFail));
}

void NetworkRequest::RequestGetLeagueInfo(Reply<ResponsePacket_GetLeagueInfo> onSuccess, Done onFail) {
  ServerPaths::GetLeagueInfo.Send(ReqBase{}, std::move(onSuccess), std::move(onFail));
}

// Takes the same pair, league first and then group, as the reward user list.
void NetworkRequest::RequestSetLeagueRankingReward(int league_id, int group_id,
                                                   Reply<ResponseRacket_SetLeagueRankingReward> onSuccess,
                                                   Done onFail) {
  ServerPaths::SetLeagueRankingReward.Send(RequestPacket_LeagueRewardUsers(league_id, group_id), std::move(onSuccess),
                                           std::move(onFail));
}

// `uid` is not used, so passing another player's id does not change the request.
void NetworkRequest::RequestGuildJoinReqest(int /*uid*/, Reply<ResponsePacketGuildPendingList> onSuccess, Done onFail) {
  ServerPaths::GetUserPendingList.Send(ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGuildGetHeartReqest(Reply<ResponsePacketGetHeartList> onSuccesss, Done onFail) {
  ServerPaths::GetHelpList.Send(ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestHelpHeartReqest(Reply<ResponsePacketGetHeartHelpList> onSuccesss, Done onFail) {
  ServerPaths::GetSendHelpList.Send(ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestGuildGetHeartReceiveReqest(std::int64_t request_timestamp, int message_type, int sender_uid,
                                                       Done onSuccesss, Done onFail) {
  ReceiveHelpList request;
  request.request_timestamp = request_timestamp;
  request.message_type = message_type;
  request.sender_uid = sender_uid;
  ServerPaths::ReceiveHelp.Send(request, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestWinningGameClear(int gid, int clear, int winStreak, int league_id, Done onSuccess,
                                             Done onFail) {
  if (!ServerPaths::WinStreakResult.Info().IsOpen()) return;
  // The contest has ended: its results are asked for instead, and the streak starts again.
  if (PlayerDataManager::CheckCaulation()) {
    // The finished level is not reported in this case, and neither callback runs.
    PlayerDataManager::state->winningStreakValue = 0;
    PlayerDataManager::TimerResetWinning(true);
    return;
  }
  RequestPacket_Winning request;
  request.gid = gid;
  request.is_clear = clear;
  request.is_win_streak = winStreak;
  request.league_id = league_id;
  ServerPaths::WinStreakResult.Send(
      request,
      [clear, onSuccess = std::move(onSuccess)](ResponseRacket_Winning reply) {
        // Taken when the reply arrives, so the checks below see the contest as it is then, not as
        // it was at sending.
        PlayerDataManager::State& player = *PlayerDataManager::state;
        // Keeps the standing from before this reply, which `ResetWinning` is about to replace.
        player.preWinningEventData = player.winningEventData;
        // In a group whose contest has run out, the reply only brings the results, if any.
        if (player.winningEventData && player.winningEventData->my_group_ranking != 0 &&
            MNTimer::GetWinningShowTimer() <= 0) {
          // An absent list becomes an empty one, so the next line can look into it. A reply
          // without results therefore changes nothing further, and `onSuccess` is not called on
          // this branch.
          if (!reply.not_reward_ranking_list) reply.not_reward_ranking_list.emplace();
          if (!reply.not_reward_ranking_list->empty()) PlayerDataManager::ResetRewardWinning(reply);
          return;
        }
        PlayerDataManager::SetJoinRank(clear != 0);
        PlayerDataManager::ResetWinning(reply);
        // On the first result there was no earlier standing, so the new one serves as both: a
        // comparison of the two then shows no change.
        if (!player.preWinningEventData) player.preWinningEventData = player.winningEventData;
        Call(onSuccess);
      },
      std::move(onFail));
}

// Asks by contest alone, without a group, unlike the two reward calls below.
void NetworkRequest::RequestWinningRanking(int year, int week_number, int win_streak_id,
                                           Reply<WinStreakResultResponse> onSuccess, Done onFail) {
  RequestPacket_Winning_Ranking request;
  request.year = year;
  request.week_number = week_number;
  request.win_streak_id = win_streak_id;
  ServerPaths::GetWinStreakRankingInfo.Send(request, std::move(onSuccess), std::move(onFail));
}

// Claims the reward of one group; the list call below only reads that group's ranking.
void NetworkRequest::RequestWinningReward(int year, int week_number, int win_streak_id, int group_id,
                                          Reply<ResponsePacket_SetWinReward> onSuccess, Done onFail) {
  ServerPaths::SetWinStreakRankingReward.Send(WinningGroup(year, week_number, win_streak_id, group_id),
                                              std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestWinningRewardRankList(int year, int week_number, int win_streak_id, int group_id,
                                                  Reply<ResponPacket_SetRankRewardList> onSuccess, Done onFail) {
  ServerPaths::GetWinStreakRewardUserList.Send(WinningGroup(year, week_number, win_streak_id, group_id),
                                               std::move(onSuccess), std::move(onFail));
}
