#pragma once

#include <vector>

#include "Ferrow/data/net/AccountPackets.h"
#include "Ferrow/data/net/GamePackets.h"
#include "Ferrow/data/net/GuildPackets.h"
#include "Ferrow/data/net/LoginPackets.h"
#include "Ferrow/data/net/RankingPackets.h"
#include "Ferrow/data/net/ServerPath.h"
#include "Ferrow/data/spec/PacketDataSpecDataVersion.h"
#include "Ferrow/data/spec/ResGetSpecAllData.h"

/// Every path of the game server, by the record it takes and the record its reply is read as. Each is made once, in
/// ServerPaths.cpp, which gives its text, its gate, its body and address: so a file that names a path compiles the
/// operations of the paths it sends on, not of every path. The operations of `NetworkRequest` and the few owners that
/// post directly send through these; the round-trip test walks them all against the backend, so a path added there is
/// checked without a line of its own.
namespace ServerPaths {

// Start-up.
extern const ServerPath<ReqBase, ResponsePacket_GetBuildInfo> GetBuildInfo;
extern const ServerPath<RequestPacket_Login, ResponsePacket_Login> Login;

// The account.
extern const ServerPath<RequestPacket_Save, NoReply> Save;
extern const ServerPath<ReqBase, ResponsePacket_ABTestInfo> GetABTestInfo;
extern const ServerPath<RequestPacket_SetUserNickname, ResponseRacket_SetLeagueRankingReward> SetUserNickname;
extern const ServerPath<ReqBase, ResponsePacket_Receive> DeleteUser;
extern const ServerPath<RequestPacket_NoticeData, NoReply> SetReadUserNotice;
extern const ServerPath<RequestPacket_AttendanceRewardReceived, NoReply> SetAttendanceReward;
extern const ServerPath<RequestPacket_ComebackRewardReceived, NoReply> SetComebackReward;
extern const ServerPath<RequestPacket_CollectAlbum, ResponseRacket_SetLeagueRankingReward> SetUserCollectionAlbum;
extern const ServerPath<RequestPacketAfterPurchase, ReqAfterPurchase> AfterPurchase;
extern const ServerPath<RequestPacket_CheckSurvey, ResponsePacket_CheckSurvey> CheckSurvey;
extern const ServerPath<RequestPacket_CompleteSurvey, ResponsePacket_CompleteSurvey> CompleteSurvey;

// Design data.
extern const ServerPath<ReqBase, std::vector<PacketDataSpecDataVersion>> GetSpecDataVersion;
extern const ServerPath<RequestPacket_GetSpec, ResGetSpecAllData> GetSpecData;
extern const ServerPath<ReqBase, ResGetSpecAllData> GetSpecAllData;

// The level reports.
extern const ServerPath<RequestPacket_GameStart, ResponsePacket_GameStart> GameStart;
extern const ServerPath<RequestPacket_LeagueGameStart, ResponsePacket_GameStart> LeagueGameStart;
extern const ServerPath<RequestPacket_GameEnd, ResponsePacket_GameEnd> GameEnd;
extern const ServerPath<RequestPacket_LeagueGameEnd, ResponsePacket_GameEnd> LeagueGameEnd;
extern const ServerPath<RequestPacket_OfflineGameEnd, NoReply> OfflineGameEnd;

// Rankings.
extern const ServerPath<ReqBase, ResponPacket_GlobalRank> GetGlobalRankingInfo;
extern const ServerPath<RequestPacket_TalentShowRank, ResponsePacket_TalentShowRank> GetTalentRankingInfo;
extern const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_TalentShowRewardUserList>
    GetTalentRewardUserList;
extern const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_SetTalentShowRankingReward>
    SetTalentRankingReward;
extern const ServerPath<ReqBase, ResponsePacket_GetLeagueInfo> GetLeagueInfo;
extern const ServerPath<ReqBase, ResponsePacket_GetLeagueRank> GetLeagueRankingInfo;
extern const ServerPath<RequestPacket_LeagueRewardUsers, ResponsePacket_GetLeagueRewardUserList>
    GetLeagueRewardUserList;
extern const ServerPath<RequestPacket_LeagueRewardUsers, ResponseRacket_SetLeagueRankingReward> SetLeagueRankingReward;

// The guild.
extern const ServerPath<RequestPacket_GuildGlobalRank, ResponPacket_GuildRank> GetGuildGlobalRankingInfo;
extern const ServerPath<ReqBase, ResponsePacketGuildPendingList> GetUserPendingList;
extern const ServerPath<ReqBase, ResponsePacketGetHeartList> GetHelpList;
extern const ServerPath<ReqBase, ResponsePacketGetHeartHelpList> GetSendHelpList;
extern const ServerPath<ReceiveHelpList, ResponsePacket_Receive> ReceiveHelp;

// The win streak.
extern const ServerPath<RequestPacket_Winning, ResponseRacket_Winning> WinStreakResult;
extern const ServerPath<RequestPacket_Winning_Ranking, WinStreakResultResponse> GetWinStreakRankingInfo;
extern const ServerPath<RequestPacket_Winning_Reward, ResponsePacket_SetWinReward> SetWinStreakRankingReward;
extern const ServerPath<RequestPacket_Winning_Reward, ResponPacket_SetRankRewardList> GetWinStreakRewardUserList;

}  // namespace ServerPaths
