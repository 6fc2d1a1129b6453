#pragma once

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/data/net/ReqBase.h"

/// A ranking: the player's own place (0 when absent) and its rows. Despite its name it is part of a reply.
struct RequestPacket_GlobalRank {
  int my_ranking = 0;
  std::vector<RankInfo> ranking_list;
  DESCRIBE(RequestPacket_GlobalRank, my_ranking, ranking_list)
};

/// The reply of "game/getGlobalRankingInfo".
struct ResponPacket_GlobalRank {
  std::optional<RequestPacket_GlobalRank> globalRankingInfo;

  /// Puts the league players who have reached the design data's highest level (`versionMaxLevel`) first, by league
  /// points, highest first; everyone else follows in the server's order. Ranks are renumbered from 1, and the
  /// player's place is found by `playerUid`; when the player is not listed, the server's place stays.
  void Sort(int versionMaxLevel, int playerUid);

  DESCRIBE(ResponPacket_GlobalRank, globalRankingInfo)
};

struct RequestPacket_GuildGlobalRank : ReqBase {
  int guild_id = 0;
  DESCRIBE_DERIVED(RequestPacket_GuildGlobalRank, ReqBase, guild_id)
};

struct ResponPacket_GuildRank {
  std::optional<RequestPacket_GlobalRank> globalRankingInfo;
  DESCRIBE(ResponPacket_GuildRank, globalRankingInfo)
};

struct RequestPacket_TalentShowRank : ReqBase {
  int year = 0;
  int week_number = 0;
  int show_id = 0;
  DESCRIBE_DERIVED(RequestPacket_TalentShowRank, ReqBase, year, week_number, show_id)
};

struct TalentRank_TalentRankingInfo {
  int my_ranking = 0;
  std::vector<RankInfo> ranking_list;
  int expire_timestamp = 0;
  int remain_time = 0;
  DESCRIBE(TalentRank_TalentRankingInfo, my_ranking, ranking_list, expire_timestamp, remain_time)
};

struct ResponsePacket_TalentShowRank {
  using TalentRankingInfo = TalentRank_TalentRankingInfo;
  TalentRankingInfo talentRankingInfo;
  DESCRIBE(ResponsePacket_TalentShowRank, talentRankingInfo)
};

/// A finished talent show's group: for its final ranking and for its reward claim.
struct RequestPacket_TalentShowRewardUserList : ReqBase {
  int year = 0;
  int week_number = 0;
  int show_id = 0;
  int group_id = 0;
  DESCRIBE_DERIVED(RequestPacket_TalentShowRewardUserList, ReqBase, year, week_number, show_id, group_id)
};

struct ResponsePacket_TalentShowRewardUserList {
  std::vector<RankInfo> ranking_list;
  DESCRIBE(ResponsePacket_TalentShowRewardUserList, ranking_list)
};

struct ResponsePacket_SetTalentShowRankingReward {
  int is_reward = 0;
  DESCRIBE(ResponsePacket_SetTalentShowRankingReward, is_reward)
};

struct LeagueRank_PacketLeagueRank {
  int my_ranking = 0;
  std::optional<std::vector<RankInfo>> ranking_list;
  DESCRIBE(LeagueRank_PacketLeagueRank, my_ranking, ranking_list)
};

struct ResponsePacket_GetLeagueRank {
  using PacketLeagueRank = LeagueRank_PacketLeagueRank;
  std::optional<PacketLeagueRank> league_ranking_info;
  DESCRIBE(ResponsePacket_GetLeagueRank, league_ranking_info)
};

/// A finished league group: for its final ranking and for its reward claim.
struct RequestPacket_LeagueRewardUsers : ReqBase {
  RequestPacket_LeagueRewardUsers() = default;
  RequestPacket_LeagueRewardUsers(int league_id, int group_id) : league_id(league_id), group_id(group_id) {}

  int league_id = 0;
  int group_id = 0;
  DESCRIBE_DERIVED(RequestPacket_LeagueRewardUsers, ReqBase, league_id, group_id)
};

struct ResponsePacket_GetLeagueRewardUserList {
  std::optional<std::vector<RankInfo>> ranking_list;

  /// Whether the list holds the player (`playerUid`) with a rank other than 0.
  bool IsContainsPlayer(int playerUid) const;

  DESCRIBE(ResponsePacket_GetLeagueRewardUserList, ranking_list)
};

/// The reply of the league reward claim, and of the nickname and album requests.
struct ResponseRacket_SetLeagueRankingReward {
  int is_reward = 0;
  DESCRIBE(ResponseRacket_SetLeagueRankingReward, is_reward)
};

/// A level result for the win streak.
struct RequestPacket_Winning : ReqBase {
  int gid = 0;
  int is_clear = 0;
  int is_win_streak = 0;
  int league_id = 0;
  DESCRIBE_DERIVED(RequestPacket_Winning, ReqBase, gid, is_clear, is_win_streak, league_id)
};

/// The win-streak state after a result.
struct ResponseRacket_Winning {
  bool is_first = false;
  std::optional<UserWinStreak> user_win_streak;
  /// Absent and empty differ: the results window tells them apart.
  std::optional<std::vector<RankInfo>> not_reward_ranking_list;
  int remain_time = 0;
  int expire_timestamp = 0;
  int start_timestamp = 0;
  int my_group_ranking = 0;
  DESCRIBE(ResponseRacket_Winning, is_first, user_win_streak, not_reward_ranking_list, remain_time, expire_timestamp,
           start_timestamp, my_group_ranking)
};

struct RequestPacket_Winning_Ranking : ReqBase {
  int year = 0;
  int week_number = 0;
  int win_streak_id = 0;
  DESCRIBE_DERIVED(RequestPacket_Winning_Ranking, ReqBase, year, week_number, win_streak_id)
};

struct ResponseRacket_Winning_Ranking {
  int my_group_ranking = 0;
  std::vector<RankInfo> group_ranking_list;
  int expire_timestamp = 0;
  int remain_time = 0;
  DESCRIBE(ResponseRacket_Winning_Ranking, my_group_ranking, group_ranking_list, expire_timestamp, remain_time)
};

struct WinStreakResultResponse {
  std::optional<ResponseRacket_Winning_Ranking> winStreakRankingInfo;
  DESCRIBE(WinStreakResultResponse, winStreakRankingInfo)
};

/// A finished win-streak group: for its reward claim and its final ranking.
struct RequestPacket_Winning_Reward : ReqBase {
  int year = 0;
  int week_number = 0;
  int win_streak_id = 0;
  int group_id = 0;
  DESCRIBE_DERIVED(RequestPacket_Winning_Reward, ReqBase, year, week_number, win_streak_id, group_id)
};

struct ResponsePacket_SetWinReward {
  int is_reward = 0;
  DESCRIBE(ResponsePacket_SetWinReward, is_reward)
};

struct ResponPacket_SetRankRewardList {
  std::vector<RankInfo> group_ranking_list;
  DESCRIBE(ResponPacket_SetRankRewardList, group_ranking_list)
};
