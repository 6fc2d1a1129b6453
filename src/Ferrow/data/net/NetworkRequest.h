#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Platform/core/DateTime.h"
#include "Platform/core/ProcessState.h"

class FerrowIngameManager;
namespace Pebblegrid {
class BoardManager;
}

/// The game server's operations, one for each path. Each builds its request record, checks whether it may be sent,
/// posts it and passes the reply on. Most wait for a verified network and a login token: without them the request is
/// dropped, and its caller hears nothing, unless the operation says it calls the failure. Only the game start and end
/// reports are ever queued for later. Every callback may be empty.
class NetworkRequest {
public:
  NetworkRequest() = delete;

  template <class T>
  using Reply = std::function<void(T)>;
  using Done = std::function<void()>;

  /// Whether the reachability check has verified the internet.
  static bool IsNetVerified();
  /// A verified network and a login token: the gate of most operations.
  static bool IsOnlineWithToken();

  // Start-up. Neither has a gate.

  /// Always to the live server: the build info decides about staging.
  static void RequestGetBuildInfo(Reply<ResponsePacket_GetBuildInfo> onSuccess, Done onFail);
  static void RequestLogin(std::string auth_platform, std::string auth_id, std::string nickname,
                           Reply<ResponsePacket_Login> onSuccess, Done onFail);

  // The account.

  /// `userData` is the upload's JSON object of the changed part of the save record.
  static void RequestSave(RawJson userData, Done onSuccess, Done onFail);
  /// Without a verified network and a token, fails at once.
  static void RequestGetABTestInfo(Reply<ResponsePacket_ABTestInfo> onSuccess, Done onFail);
  static void RequestSetUserNickname(std::string nickname, Done onSuccess, Done onFail);
  static void RequestRemoveAccount(Done onSuccesss, Done onFail);
  static void RequestNoticeGetItem(Done onSuccesss, Done onFail, std::vector<int> itemList);
  static void RequestAttendanceRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp, int day,
                                              int reward_group_id);
  static void RequestComebackRewardReceived(Done onSuccesss, Done onFail, int id, int received_timestamp,
                                            int reward_group_id);
  /// Waits for a token only; hands the caller's `isClear` back on success.
  static void RequestAlbumSave(int album_id, int type, std::string completed_data, bool isClear,
                               ResponsePacket_Login::UserCollectAlbumPhotoList list, Reply<bool> onSuccess,
                               Done onFail);
  static void RequestCheckSurvey(int surveyID, Reply<ResponsePacket_CheckSurvey> onSuccess, Done onFail);
  static void RequestCompleteSurvey(int surveyID, std::vector<UserSubmitData> surveyResult,
                                    Reply<ResponsePacket_CompleteSurvey> onSuccess, Done onFail);

  // Rankings.

  /// Keeps and sorts the reply, then calls `onEndAction`; a failure calls `onFail`, and a request that the gate drops
  /// calls nothing. `onSuccess` is never called.
  static void RequestGetGlobalRank(Done onSuccess, Done onEndAction, Done onFail = nullptr);
  /// Keeps the reply, then calls `onEndAction`; as the players' board otherwise.
  static void RequestGetTeamRank(Done onSuccess, Done onEndAction, Done onFail = nullptr);
  /// Without a talent show held, fails at once.
  static void RequestGetTalentShowRank(Reply<ResponsePacket_TalentShowRank> onSuccess, Done onFail);
  static void RequestGetTalentRewardUserList(RequestPacket_TalentShowRewardUserList data,
                                             Reply<ResponsePacket_TalentShowRewardUserList> onSuccess, Done onFail);
  static void RequestSetTalentRankingReward(int year, int week, int show_id, int group_id,
                                            Reply<ResponsePacket_SetTalentShowRankingReward> onSuccess, Done onFail);
  /// Without a league held, fails at once.
  static void RequestGetLeagueRank(Reply<ResponsePacket_GetLeagueRank> onSuccess, Done onFail);
  static void RequestGetLeagueRewardUserList(int league_id, int group_id,
                                             Reply<ResponsePacket_GetLeagueRewardUserList> onSuccess, Done onFail);
  static void RequestGetLeagueInfo(Reply<ResponsePacket_GetLeagueInfo> onSuccess, Done onFail);
  static void RequestSetLeagueRankingReward(int league_id, int group_id,
                                            Reply<ResponseRacket_SetLeagueRankingReward> onSuccess, Done onFail);

  // The guild paths, posted as plain JSON.

  /// `uid` is not sent.
  static void RequestGuildJoinReqest(int uid, Reply<ResponsePacketGuildPendingList> onSuccess, Done onFail);
  static void RequestGuildGetHeartReqest(Reply<ResponsePacketGetHeartList> onSuccesss, Done onFail);
  static void RequestHelpHeartReqest(Reply<ResponsePacketGetHeartHelpList> onSuccesss, Done onFail);
  static void RequestGuildGetHeartReceiveReqest(std::int64_t request_timestamp, int message_type, int sender_uid,
                                                Done onSuccesss, Done onFail);

  // The win streak: a verified network is enough.

  static void RequestWinningGameClear(int gid, int clear, int winStreak, int league_id, Done onSuccess, Done onFail);
  static void RequestWinningRanking(int year, int week_number, int win_streak_id,
                                    Reply<WinStreakResultResponse> onSuccess, Done onFail);
  static void RequestWinningReward(int year, int week_number, int win_streak_id, int group_id,
                                   Reply<ResponsePacket_SetWinReward> onSuccess, Done onFail);
  static void RequestWinningRewardRankList(int year, int week_number, int win_streak_id, int group_id,
                                           Reply<ResponPacket_SetRankRewardList> onSuccess, Done onFail);

  // The level reports. A level is reported when it starts and each time it ends; the end carries the game id that the
  // start's reply gave. Both wait for a verified network and a token, and a transport failure leaves them queued.

  /// The start report of the level that the manager has just set up; a league game's carries the league's fields.
  static RequestPacket_GameStart GetGameStartPacket(const FerrowIngameManager& ingameManager, bool isLeague);
  /// Sends it. A league game's gid becomes the league level here, in the kept packet too, so that a later offline end
  /// carries it. There is no failure callback.
  static void RequestGameStart(const FerrowIngameManager& ingameManager, RequestPacket_GameStart& packet,
                               Reply<ResponsePacket_GameStart> onSuccess, bool isLeague);
  /// Reports the end of the level as it stands at this call. Offline or without a token it calls `onFail` and then
  /// `onOfflineFail`. Otherwise it waits up to 10 s of game time for a pending start reply, and sends nothing (calling
  /// `onFail`) when no game id came. The report is taken at the call, so a later change of scene does not reach it.
  static void RequestGameEnd(const FerrowIngameManager& ingameManager, const Pebblegrid::BoardManager& board,
                             Reply<ResponsePacket_GameEnd> onSuccess, Done onFail, Done onOfflineFail, bool isLeague,
                             bool isTalent);
  /// The end of a play that has no game id, with the start report's values and the play's times; never a league
  /// path. No callbacks.
  static void RequestOfflineGameEnd(const FerrowIngameManager& ingameManager, const Pebblegrid::BoardManager& board,
                                    const RequestPacket_GameStart& startPacket, Platform::DateTime startDate,
                                    Platform::DateTime endDate);
  /// How long a game end waits for the start reply, in seconds of game time.
  static constexpr float kGameStartWaitSeconds = 10;

  /// A game start report is on its way.
  static bool& doingRequestGameStart() { return *gameStartInFlight; }

private:
  static inline Platform::ProcessState<bool> gameStartInFlight;
};
