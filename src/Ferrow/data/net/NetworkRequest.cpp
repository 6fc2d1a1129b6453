#include "Ferrow/data/net/NetworkRequest.h"

#include "Ferrow/common/utils/GameUtils.h"
#include "Ferrow/data/net/NetworkManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"
#include "Ferrow/services/analytics/AppEventDataManager.h"
#include "Ferrow/services/notifications/NotificationsManager.h"
#include "Larchway.Module.Template/loading/IRVManager.h"

namespace {

/// Enciphered, to the build's game-server address, with its reply record.
template <class T, class Req>
void Post(std::string path, const Req& request, NetworkRequest::Reply<T> onSuccess, NetworkRequest::Done onFail) {
  NetworkManager::Request<T>(std::move(path), request, std::move(onSuccess), std::move(onFail), true);
}

/// The reply is read, so a reply that is not the server's fails, but the caller only hears that it came.
template <class T, class Req>
void PostIgnoringReply(std::string path, const Req& request, NetworkRequest::Done onSuccess,
                       NetworkRequest::Done onFail, bool isGuild = false) {
  NetworkManager::Request<T>(
      std::move(path), request,
      [onSuccess = std::move(onSuccess)](T) {
        if (onSuccess) onSuccess();
      },
      std::move(onFail), true, isGuild);
}

/// A reply that hands over no record.
template <class Req>
void PostWithoutReply(std::string path, const Req& request, NetworkRequest::Done onSuccess,
                      NetworkRequest::Done onFail) {
  NetworkManager::Request(std::move(path), request, std::move(onSuccess), std::move(onFail), true);
}

/// The guild paths' bodies go plain, although the server would take them enciphered.
template <class T, class Req>
void PostGuild(std::string path, const Req& request, NetworkRequest::Reply<T> onSuccess, NetworkRequest::Done onFail) {
  NetworkManager::Request<T>(std::move(path), request, std::move(onSuccess), std::move(onFail), true, true);
}

void Call(const NetworkRequest::Done& action) {
  if (action) action();
}

}  // namespace

bool NetworkRequest::IsNetVerified() {
  const IRVManager* reachability = IRVManager::Find();
  return reachability && reachability->internetReachabilityVerifier &&
         reachability->CurrentNetStatus() == NetStatus::NetVerified;
}

bool NetworkRequest::IsOnlineWithToken() { return IsNetVerified() && !NetworkManager::token().empty(); }

void NetworkRequest::RequestGetBuildInfo(Reply<ResponsePacket_GetBuildInfo> onSuccess, Done onFail) {
  NetworkManager::Request<ResponsePacket_GetBuildInfo>("version/getBuildInfo", ReqBase{}, std::move(onSuccess),
                                                       std::move(onFail), true, false, true);
}

void NetworkRequest::RequestLogin(std::string auth_platform, std::string auth_id, std::string nickname,
                                  Reply<ResponsePacket_Login> onSuccess, Done onFail) {
  RequestPacket_Login request;
  request.auth_platform = std::move(auth_platform);
  request.auth_id = std::move(auth_id);
  request.nickname = std::move(nickname);
  if (const auto* notifications = NotificationWrapper::NotificationsManager::Find())
    request.push_id = notifications->GetPushUserId();
  request.offline_last_level_clear_time =
      Modules::GameUtils::ConvertToTimestamp(AppEventDataManager::Data().offline_last_level_clear_Date);
  Post("user/login", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestSave(RawJson userData, Done onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_Save request;
  request.auth_platform = NetworkManager::auth_platform();
  request.user_info = std::move(userData);
  PostWithoutReply("user/save", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetABTestInfo(Reply<ResponsePacket_ABTestInfo> onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return Call(onFail);
  Post("user/getABTestInfo", ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestSetUserNickname(std::string nickname, Done onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  PostIgnoringReply<ResponseRacket_SetLeagueRankingReward>("user/setUserNickname",
                                                           RequestPacket_SetUserNickname(std::move(nickname)),
                                                           std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestRemoveAccount(Done onSuccesss, Done onFail) {
  if (!IsOnlineWithToken()) return;
  PostIgnoringReply<ResponsePacket_Receive>("user/deleteUser", ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestNoticeGetItem(Done onSuccesss, Done onFail, std::vector<int> itemList) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_NoticeData request;
  request.id_list = std::move(itemList);
  PostWithoutReply("user/setReadUserNotice", request, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestAttendanceRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp,
                                                     int day, int reward_group_id) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_AttendanceRewardReceived request;
  request.attendance_id = id;
  request.received_timestamp = received_timestamp;
  request.day = day;
  request.reward_group_id = reward_group_id;
  PostWithoutReply("user/setAttendanceReward", request, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestComebackRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp,
                                                   int reward_group_id) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_ComebackRewardReceived request;
  request.comeback_id = id;
  request.received_timestamp = received_timestamp;
  request.reward_group_id = reward_group_id;
  PostWithoutReply("user/setComebackReward", request, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestAlbumSave(int album_id, int type, std::string completed_data, bool isClear,
                                      ResponsePacket_Login::UserCollectAlbumPhotoList list, Reply<bool> onSuccess,
                                      Done onFail) {
  if (NetworkManager::token().empty()) return;
  RequestPacket_CollectAlbum request;
  request.album_id = album_id;
  request.type = type;
  request.completed_date = std::move(completed_data);
  request.photo_info = std::move(list);
  PostIgnoringReply<ResponseRacket_SetLeagueRankingReward>(
      "user/setUserCollectionAlbum", request,
      [onSuccess = std::move(onSuccess), isClear] {
        if (onSuccess) onSuccess(isClear);
      },
      std::move(onFail));
}

void NetworkRequest::RequestCheckSurvey(int surveyID, Reply<ResponsePacket_CheckSurvey> onSuccess, Done onFail) {
  RequestPacket_CheckSurvey request;
  request.survey_id = surveyID;
  Post("survey/user", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestCompleteSurvey(int surveyID, std::vector<UserSubmitData> surveyResult,
                                           Reply<ResponsePacket_CompleteSurvey> onSuccess, Done onFail) {
  RequestPacket_CompleteSurvey request;
  request.survey_id = surveyID;
  request.survey_result = std::move(surveyResult);
  request.last_level = PlayerDataManager::Level();
  request.last_episode = PlayerDataManager::CurrentEpisode();
  Post("survey/submit", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetGlobalRank(Done /*onSuccess*/, Done onEndAction) {
  if (!IsOnlineWithToken()) return;
  Post<ResponPacket_GlobalRank>(
      "game/getGlobalRankingInfo", ReqBase{},
      [onEndAction = std::move(onEndAction)](ResponPacket_GlobalRank reply) {
        // PENDING(data): sort by the version row's max_level (SpecDataManager::GetVersionSpec) and keep the result as
        // PlayerDataManager::globalRank, once the design data store and the player data hold them.
        reply.Sort(1, PlayerDataManager::UserID());
        Call(onEndAction);
      },
      nullptr);
}

void NetworkRequest::RequestGetTeamRank(Done /*onSuccess*/, Done onEndAction) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_GuildGlobalRank request;
  request.guild_id = PlayerDataManager::state->guild_id;
  // PENDING(data): keep the reply as PlayerDataManager::guildRank once the player data holds it.
  PostGuild<ResponPacket_GuildRank>(
      "guild/getGuildGlobalRankingInfo", request,
      [onEndAction = std::move(onEndAction)](ResponPacket_GuildRank) { Call(onEndAction); }, nullptr);
}

void NetworkRequest::RequestGetTalentShowRank(Reply<ResponsePacket_TalentShowRank> onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  // PENDING(data): year, week_number and show_id of PlayerDataManager::talentEventData; without a talent show held
  // the request fails at once, as it does until the ranked-event state is on a branch here.
  const bool isTalentShowHeld = false;
  if (!isTalentShowHeld) return Call(onFail);
  RequestPacket_TalentShowRank request;
  Post("game/getTalentRankingInfo", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetTalentRewardUserList(RequestPacket_TalentShowRewardUserList data,
                                                    Reply<ResponsePacket_TalentShowRewardUserList> onSuccess,
                                                    Done onFail) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_TalentShowRewardUserList request;
  request.year = data.year;
  request.week_number = data.week_number;
  request.show_id = data.show_id;
  request.group_id = data.group_id;
  Post("game/getTalentRewardUserList", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestSetTalentRankingReward(int year, int week, int show_id, int group_id,
                                                   Reply<ResponsePacket_SetTalentShowRankingReward> onSuccess,
                                                   Done onFail) {
  if (!IsOnlineWithToken()) return;
  RequestPacket_TalentShowRewardUserList request;
  request.year = year;
  request.week_number = week;
  request.show_id = show_id;
  request.group_id = group_id;
  Post("game/setTalentRankingReward", request, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetLeagueRank(Reply<ResponsePacket_GetLeagueRank> onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  // PENDING(data): PlayerDataManager::leagueEventData; without a league held the request fails at once, as it does
  // until the ranked-event state is on a branch here.
  const bool isLeagueHeld = false;
  if (!isLeagueHeld) return Call(onFail);
  Post("league/getLeagueRankingInfo", ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGetLeagueRewardUserList(int league_id, int group_id,
                                                    Reply<ResponsePacket_GetLeagueRewardUserList> onSuccess,
                                                    Done onFail) {
  if (!IsOnlineWithToken()) return;
  Post("league/getRewardUserList", RequestPacket_LeagueRewardUsers(league_id, group_id), std::move(onSuccess),
       std::move(onFail));
}

void NetworkRequest::RequestGetLeagueInfo(Reply<ResponsePacket_GetLeagueInfo> onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  Post("league/getLeagueInfo", ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestSetLeagueRankingReward(int league_id, int group_id,
                                                   Reply<ResponseRacket_SetLeagueRankingReward> onSuccess,
                                                   Done onFail) {
  if (!IsOnlineWithToken()) return;
  Post("league/setRankingReward", RequestPacket_LeagueRewardUsers(league_id, group_id), std::move(onSuccess),
       std::move(onFail));
}

void NetworkRequest::RequestGuildJoinReqest(int /*uid*/, Reply<ResponsePacketGuildPendingList> onSuccess, Done onFail) {
  if (!IsOnlineWithToken()) return;
  PostGuild("guild/getUserPendingList", ReqBase{}, std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestGuildGetHeartReqest(Reply<ResponsePacketGetHeartList> onSuccesss, Done onFail) {
  if (!IsOnlineWithToken()) return;
  PostGuild("guild/getHelpList", ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestHelpHeartReqest(Reply<ResponsePacketGetHeartHelpList> onSuccesss, Done onFail) {
  if (!IsOnlineWithToken()) return;
  PostGuild("guild/getSendHelpList", ReqBase{}, std::move(onSuccesss), std::move(onFail));
}

void NetworkRequest::RequestGuildGetHeartReceiveReqest(std::int64_t request_timestamp, int message_type, int sender_uid,
                                                       Done onSuccesss, Done onFail) {
  if (!IsOnlineWithToken()) return;
  ReceiveHelpList request;
  request.request_timestamp = request_timestamp;
  request.message_type = message_type;
  request.sender_uid = sender_uid;
  PostIgnoringReply<ResponsePacket_Receive>("guild/receiveHelp", request, std::move(onSuccesss), std::move(onFail),
                                            true);
}

void NetworkRequest::RequestWinningGameClear(int gid, int clear, int winStreak, int league_id, Done onSuccess,
                                             Done onFail) {
  if (!IsNetVerified()) return;
  // PENDING(data): while PlayerDataManager::CheckCaulation() says the contest's results are due, reset
  // winningStreakValue to 0, call TimerResetWinning(true) and send nothing.
  RequestPacket_Winning request;
  request.gid = gid;
  request.is_clear = clear;
  request.is_win_streak = winStreak;
  request.league_id = league_id;
  Post<ResponseRacket_Winning>(
      "competition/winStreakResult", request,
      [onSuccess = std::move(onSuccess)](ResponseRacket_Winning reply) {
        if (!reply.not_reward_ranking_list) reply.not_reward_ranking_list.emplace();
        // PENDING(data): keep preWinningEventData, and in the contest's results window hand a non-empty result list
        // to ResetRewardWinning without calling onSuccess; otherwise SetJoinRank(clear) and ResetWinning(reply).
        Call(onSuccess);
      },
      std::move(onFail));
}

void NetworkRequest::RequestWinningRanking(int year, int week_number, int win_streak_id,
                                           Reply<WinStreakResultResponse> onSuccess, Done onFail) {
  if (!IsNetVerified()) return;
  RequestPacket_Winning_Ranking request;
  request.year = year;
  request.week_number = week_number;
  request.win_streak_id = win_streak_id;
  Post("competition/getWinStreakRankingInfo", request, std::move(onSuccess), std::move(onFail));
}

namespace {

RequestPacket_Winning_Reward WinningGroup(int year, int week_number, int win_streak_id, int group_id) {
  RequestPacket_Winning_Reward request;
  request.year = year;
  request.week_number = week_number;
  request.win_streak_id = win_streak_id;
  request.group_id = group_id;
  return request;
}

}  // namespace

void NetworkRequest::RequestWinningReward(int year, int week_number, int win_streak_id, int group_id,
                                          Reply<ResponsePacket_SetWinReward> onSuccess, Done onFail) {
  if (!IsNetVerified()) return;
  Post("competition/setWinStreakRankingReward", WinningGroup(year, week_number, win_streak_id, group_id),
       std::move(onSuccess), std::move(onFail));
}

void NetworkRequest::RequestWinningRewardRankList(int year, int week_number, int win_streak_id, int group_id,
                                                  Reply<ResponPacket_SetRankRewardList> onSuccess, Done onFail) {
  if (!IsNetVerified()) return;
  Post("competition/getWinStreakRewardUserList", WinningGroup(year, week_number, win_streak_id, group_id),
       std::move(onSuccess), std::move(onFail));
}
