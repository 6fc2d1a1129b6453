#include "Ferrow/data/net/ServerPaths.h"

/// Unless a line says otherwise a path waits for a verified network and a login token, drops the request when they are
/// missing, and travels enciphered to the build's address. `AnyServerPath::All` lists the paths in the order they are
/// made here.
namespace ServerPaths {

// Start-up: no gate.
const ServerPath<ReqBase, ResponsePacket_GetBuildInfo> GetBuildInfo{
    {.path = "version/getBuildInfo", .gate = ServerGate::None, .address = ServerAddress::Live}};
const ServerPath<RequestPacket_Login, ResponsePacket_Login> Login{{.path = "user/login", .gate = ServerGate::None}};

// The account.
const ServerPath<RequestPacket_Save, NoReply> Save{{.path = "user/save"}};
const ServerPath<ReqBase, ResponsePacket_ABTestInfo> GetABTestInfo{
    {.path = "user/getABTestInfo", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_SetUserNickname, ResponseRacket_SetLeagueRankingReward> SetUserNickname{
    {.path = "user/setUserNickname"}};
const ServerPath<ReqBase, ResponsePacket_Receive> DeleteUser{{.path = "user/deleteUser"}};
// The lobby's chain ends where a notice read cannot go out, so it hears of a shut gate.
const ServerPath<RequestPacket_NoticeData, NoReply> SetReadUserNotice{
    {.path = "user/setReadUserNotice", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_AttendanceRewardReceived, NoReply> SetAttendanceReward{
    {.path = "user/setAttendanceReward"}};
const ServerPath<RequestPacket_ComebackRewardReceived, NoReply> SetComebackReward{{.path = "user/setComebackReward"}};
const ServerPath<RequestPacket_CollectAlbum, ResponseRacket_SetLeagueRankingReward> SetUserCollectionAlbum{
    {.path = "user/setUserCollectionAlbum", .gate = ServerGate::Token, .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacketAfterPurchase, ReqAfterPurchase> AfterPurchase{
    {.path = "user/afterPurchase", .gate = ServerGate::None}};
const ServerPath<RequestPacket_CheckSurvey, ResponsePacket_CheckSurvey> CheckSurvey{
    {.path = "survey/user", .gate = ServerGate::None}};
const ServerPath<RequestPacket_CompleteSurvey, ResponsePacket_CompleteSurvey> CompleteSurvey{
    {.path = "survey/submit", .gate = ServerGate::None}};

// Design data: its callers decide when to ask.
const ServerPath<ReqBase, std::vector<PacketDataSpecDataVersion>> GetSpecDataVersion{
    {.path = "spec/getSpecDataVersion", .gate = ServerGate::None}};
const ServerPath<RequestPacket_GetSpec, ResGetSpecAllData> GetSpecData{
    {.path = "spec/getSpecData", .gate = ServerGate::None}};
const ServerPath<ReqBase, ResGetSpecAllData> GetSpecAllData{{.path = "spec/getSpecAllData", .gate = ServerGate::None}};

// The level reports, whose operations keep their own gates.
const ServerPath<RequestPacket_GameStart, ResponsePacket_GameStart> GameStart{
    {.path = "game/gameStart", .gate = ServerGate::None}};
const ServerPath<RequestPacket_LeagueGameStart, ResponsePacket_GameStart> LeagueGameStart{
    {.path = "league/gameStart", .gate = ServerGate::None}};
const ServerPath<RequestPacket_GameEnd, ResponsePacket_GameEnd> GameEnd{
    {.path = "game/gameEnd", .gate = ServerGate::None}};
const ServerPath<RequestPacket_LeagueGameEnd, ResponsePacket_GameEnd> LeagueGameEnd{
    {.path = "league/gameEnd", .gate = ServerGate::None}};
const ServerPath<RequestPacket_OfflineGameEnd, NoReply> OfflineGameEnd{
    {.path = "game/offlineGameEnd", .gate = ServerGate::None}};

// Rankings.
const ServerPath<ReqBase, ResponPacket_GlobalRank> GetGlobalRankingInfo{{.path = "game/getGlobalRankingInfo"}};
const ServerPath<RequestPacket_TalentShowRank, ResponsePacket_TalentShowRank> GetTalentRankingInfo{
    {.path = "game/getTalentRankingInfo", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_TalentShowRewardUserList>
    GetTalentRewardUserList{{.path = "game/getTalentRewardUserList", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_TalentShowRewardUserList, ResponsePacket_SetTalentShowRankingReward>
    SetTalentRankingReward{{.path = "game/setTalentRankingReward", .whenClosed = ClosedGate::Fail}};
// A league request that the gate drops fails at once, so that no loader or claim waits on it.
const ServerPath<ReqBase, ResponsePacket_GetLeagueInfo> GetLeagueInfo{
    {.path = "league/getLeagueInfo", .whenClosed = ClosedGate::Fail}};
const ServerPath<ReqBase, ResponsePacket_GetLeagueRank> GetLeagueRankingInfo{
    {.path = "league/getLeagueRankingInfo", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_LeagueRewardUsers, ResponsePacket_GetLeagueRewardUserList> GetLeagueRewardUserList{
    {.path = "league/getRewardUserList", .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_LeagueRewardUsers, ResponseRacket_SetLeagueRankingReward> SetLeagueRankingReward{
    {.path = "league/setRankingReward", .whenClosed = ClosedGate::Fail}};

// The guild paths go plain.
const ServerPath<RequestPacket_GuildGlobalRank, ResponPacket_GuildRank> GetGuildGlobalRankingInfo{
    {.path = "guild/getGuildGlobalRankingInfo", .body = ServerBody::Plain}};
const ServerPath<ReqBase, ResponsePacketGuildPendingList> GetUserPendingList{
    {.path = "guild/getUserPendingList", .body = ServerBody::Plain}};
const ServerPath<ReqBase, ResponsePacketGetHeartList> GetHelpList{
    {.path = "guild/getHelpList", .body = ServerBody::Plain}};
const ServerPath<ReqBase, ResponsePacketGetHeartHelpList> GetSendHelpList{
    {.path = "guild/getSendHelpList", .body = ServerBody::Plain}};
const ServerPath<ReceiveHelpList, ResponsePacket_Receive> ReceiveHelp{
    {.path = "guild/receiveHelp", .body = ServerBody::Plain}};

// The win streak: a verified network is enough. A ranked event's request that the gate drops fails, so that its
// loading popup closes.
const ServerPath<RequestPacket_Winning, ResponseRacket_Winning> WinStreakResult{
    {.path = "competition/winStreakResult", .gate = ServerGate::Online}};
const ServerPath<RequestPacket_Winning_Ranking, WinStreakResultResponse> GetWinStreakRankingInfo{
    {.path = "competition/getWinStreakRankingInfo", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_Winning_Reward, ResponsePacket_SetWinReward> SetWinStreakRankingReward{
    {.path = "competition/setWinStreakRankingReward", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};
const ServerPath<RequestPacket_Winning_Reward, ResponPacket_SetRankRewardList> GetWinStreakRewardUserList{
    {.path = "competition/getWinStreakRewardUserList", .gate = ServerGate::Online, .whenClosed = ClosedGate::Fail}};

}  // namespace ServerPaths
