#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/core/Describe.h"

// The records nested in a reply are declared before it and named inside it, so that an optional one can be made
// while the reply is still being declared.

/// The reply of "league/getLeagueInfo": the running league round and the player's place in it.
struct LeagueInfo_LeagueInfo {
  int id = 0;
  int max_level = 0;
  int league_max_user_count = 0;
  int random_seed = 0;
  std::string start_datetime;
  std::string end_datetime;
  DESCRIBE(LeagueInfo_LeagueInfo, id, max_level, league_max_user_count, random_seed, start_datetime, end_datetime)
};

/// A player's league record: the round, the group, and the league level and points ("tiara").
struct LeagueInfo_UserLeague {
  int league_id = 0;
  int group_id = 0;
  int rank = 0;
  int uid = 0;
  std::string nickname;
  int level = 0;
  int tiara = 0;
  DESCRIBE(LeagueInfo_UserLeague, league_id, group_id, rank, uid, nickname, level, tiara)
};

struct ResponsePacket_GetLeagueInfo {
  using LeagueInfo = LeagueInfo_LeagueInfo;
  using UserLeague = LeagueInfo_UserLeague;

  std::optional<LeagueInfo> league_info;
  std::optional<UserLeague> user_league;
  int my_ranking = 0;
  DESCRIBE(ResponsePacket_GetLeagueInfo, league_info, user_league, my_ranking)
};

/// One row of every ranking list: global, guild, league, talent show and win streak.
struct RankInfo {
  RankInfo() = default;
  /// The event screens' own rows; the contest fields stay 0.
  RankInfo(int uid, bool is_season_pass, std::optional<ResponsePacket_GetLeagueInfo::UserLeague> league_info,
           std::string nickname, int rank, int score, int guild_logo, std::string guild_name, int guild_id,
           int user_count, int max_count)
      : uid(uid),
        is_season_pass(is_season_pass),
        league_info(std::move(league_info)),
        nickname(std::move(nickname)),
        rank(rank),
        score(score),
        guild_logo(guild_logo),
        guild_name(std::move(guild_name)),
        guild_id(guild_id),
        user_count(user_count),
        max_count(max_count) {}

  int uid = 0;
  bool is_season_pass = false;
  std::optional<ResponsePacket_GetLeagueInfo::UserLeague> league_info;
  std::string nickname;
  /// From 1.
  int rank = 0;
  /// The player's level in the global ranking, the event points in the event rankings.
  int score = 0;
  int guild_logo = 0;
  std::string guild_name;
  /// 0 for none.
  int guild_id = 0;
  // The guild ranking's.
  int user_count = 0;
  int max_count = 0;
  // The win streak's.
  int year = 0;
  int week_number = 0;
  int win_streak_id = 0;
  int group_id = 0;

  DESCRIBE(RankInfo, uid, is_season_pass, league_info, nickname, rank, score, guild_logo, guild_name, guild_id,
           user_count, max_count, year, week_number, win_streak_id, group_id)
};

/// The player's talent-show entry; `cup` is their points in the show.
struct UserTalentShow {
  int uid = 0;
  int year = 0;
  int week_number = 0;
  int show_id = 0;
  int group_id = 0;
  int cup = 0;
  DESCRIBE(UserTalentShow, uid, year, week_number, show_id, group_id, cup)
};

/// The player's win-streak entry.
struct UserWinStreak {
  int uid = 0;
  int year = 0;
  int week_number = 0;
  int win_streak_id = 0;
  int group_id = 0;
  int point_win_streak = 0;
  int best_win_streak = 0;
  int curr_win_streak = 0;
  DESCRIBE(UserWinStreak, uid, year, week_number, win_streak_id, group_id, point_win_streak, best_win_streak,
           curr_win_streak)
};
