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

/// Every path of the game server, each described once: its text, its gate, its body and address, the record it takes
/// and the record its reply is read as. Unless a line says otherwise a path waits for a verified network and a login
/// token, drops the request when they are missing, and travels enciphered to the build's address. The operations of
/// `NetworkRequest` and the few owners that post directly send through these; the round-trip test walks them all
/// against the backend, so a path added here is checked without a line of its own.
namespace ServerPaths {

// Start-up: no gate.
inline const ServerPath<ReqBase, ResponsePacket_GetBuildInfo> GetBuildInfo{
    {.path = "version/getBuildInfo", .gate = ServerGate::None, .address = ServerAddress::Live}};
inline const ServerPath<RequestPacket_Login, ResponsePacket_Login> Login{
    {.path = "user/login", .gate = ServerGate::None}};

// The account.
inline const ServerPath<RequestPacket_Save, NoReply> Save{{.path = "user/save"}};
inline const ServerPath<ReqBase, ResponsePacket_ABTestInfo> GetABTestInfo{
    {.path = "user/getABTestInfo", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_SetUserNickname, ResponseRacket_SetLeagueRankingReward> SetUserNickname{
    {.path = "user/setUserNickname"}};
inline const ServerPath<ReqBase, ResponsePacket_Receive> DeleteUser{{.path = "user/deleteUser"}};
// The lobby's chain ends where a notice read cannot go out, so it hears of a shut gate.
inline const ServerPath<RequestPacket_NoticeData, NoReply> SetReadUserNotice{
    {.path = "user/setReadUserNotice", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_AttendanceRewardReceived, NoReply> SetAttendanceReward{
    {.path = "user/setAttendanceReward"}};
inline const ServerPath<RequestPacket_ComebackRewardReceived, NoReply> SetComebackReward{
    {.path = "user/setComebackReward"}};
inline const ServerPath<RequestPacket_CollectAlbum, ResponseRacket_SetLeagueRankingReward> SetUserCollectionAlbum{
    {.path = "user/setUserCollectionAlbum", .gate = ServerGate::Token, .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacketAfterPurchase, ReqAfterPurchase> AfterPurchase{
    {.path = "user/afterPurchase", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_CheckSurvey, ResponsePacket_CheckSurvey> CheckSurvey{
    {.path = "survey/user", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_CompleteSurvey, ResponsePacket_CompleteSurvey> CompleteSurvey{
    {.path = "survey/submit", .gate = ServerGate::None}};

// Design data: its callers decide when to ask.
inline const ServerPath<ReqBase, std::vector<PacketDataSpecDataVersion>> GetSpecDataVersion{
    {.path = "spec/getSpecDataVersion", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_GetSpec, ResGetSpecAllData> GetSpecData{
    {.path = "spec/getSpecData", .gate = ServerGate::None}};
inline const ServerPath<ReqBase, ResGetSpecAllData> GetSpecAllData{
    {.path = "spec/getSpecAllData", .gate = ServerGate::None}};

// The level reports, whose operations keep their own gates.
inline const ServerPath<RequestPacket_GameStart, ResponsePacket_GameStart> GameStart{
    {.path = "game/gameStart", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_LeagueGameStart, ResponsePacket_GameStart> LeagueGameStart{
    {.path = "league/gameStart", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_GameEnd, ResponsePacket_GameEnd> GameEnd{
    {.path = "game/gameEnd", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_LeagueGameEnd, ResponsePacket_GameEnd> LeagueGameEnd{
    {.path = "league/gameEnd", .gate = ServerGate::None}};
inline const ServerPath<RequestPacket_OfflineGameEnd, NoReply> OfflineGameEnd{
    {.path = "game/offlineGameEnd", .gate = ServerGate::None}};

// Rankings.
inline const ServerPath<ReqBase, ResponPacket_GlobalRank> GetGlobalRankingInfo{{.path = "game/getGlobalRankingInfo"}};
inline const ServerPath<RequestPacket_TalentShowRank, ResponsePacket_TalentShowRank> GetTalentRankingInfo{
    {.path = "game/getTalentRankingInfo", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_TalentShowRewardUserList>
    GetTalentRewardUserList{{.path = "game/getTalentRewardUserList", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_SetTalentShowRankingReward>
    SetTalentRankingReward{{.path = "game/setTalentRankingReward", .whenClosed = ClosedGate::Fail}};
// A league request that the gate drops fails at once, so that no loader or claim waits on it.
inline const ServerPath<ReqBase, ResponsePacket_GetLeagueInfo> GetLeagueInfo{
    {.path = "league/getLeagueInfo", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<ReqBase, ResponsePacket_GetLeagueRank> GetLeagueRankingInfo{
    {.path = "league/getLeagueRankingInfo", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_LeagueRewardUsers, ResponsePacket_GetLeagueRewardUserList>
    GetLeagueRewardUserList{{.path = "league/getRewardUserList", .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_LeagueRewardUsers, ResponseRacket_SetLeagueRankingReward> SetLeagueRankingReward{
    {.path = "league/setRankingReward", .whenClosed = ClosedGate::Fail}};

// The guild paths go plain.
inline const ServerPath<RequestPacket_GuildGlobalRank, ResponPacket_GuildRank> GetGuildGlobalRankingInfo{
    {.path = "guild/getGuildGlobalRankingInfo", .body = ServerBody::Plain}};
inline const ServerPath<ReqBase, ResponsePacketGuildPendingList> GetUserPendingList{
    {.path = "guild/getUserPendingList", .body = ServerBody::Plain}};
inline const ServerPath<ReqBase, ResponsePacketGetHeartList> GetHelpList{
    {.path = "guild/getHelpList", .body = ServerBody::Plain}};
inline const ServerPath<ReqBase, ResponsePacketGetHeartHelpList> GetSendHelpList{
    {.path = "guild/getSendHelpList", .body = ServerBody::Plain}};
inline const ServerPath<ReceiveHelpList, ResponsePacket_Receive> ReceiveHelp{
    {.path = "guild/receiveHelp", .body = ServerBody::Plain}};

// The win streak: a verified network is enough. A ranked event's request that the gate drops fails, so that its
// loading popup closes.
inline const ServerPath<RequestPacket_Winning, ResponseRacket_Winning> WinStreakResult{
    {.path = "competition/winStreakResult", .gate = ServerGate::Online}};
inline const ServerPath<RequestPacket_Winning_Ranking, WinStreakResultResponse> GetWinStreakRankingInfo{
    {.path = "competition/getWinStreakRankingInfo", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_Winning_Reward, ResponsePacket_SetWinReward> SetWinStreakRankingReward{
    {.path = "competition/setWinStreakRankingReward", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};
inline const ServerPath<RequestPacket_Winning_Reward, ResponPacket_SetRankRewardList> GetWinStreakRewardUserList{
    {.path = "competition/getWinStreakRewardUserList", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};

}  // namespace ServerPaths
