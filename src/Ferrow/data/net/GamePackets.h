#pragma once

#include <optional>
#include <string>

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/data/net/ReqBase.h"
#include "Platform/core/DateTime.h"

/// The report sent when a level begins.
struct RequestPacket_GameStart : ReqBase {
  int map_version = 0;
  /// The level id; a league game sends its league level.
  int gid = 0;
  /// The counts of the three pre-boosters, "a,b,c".
  std::optional<std::string> use_pre_booster_list;
  int move_count = 0;
  int is_infinite_heart = 0;
  int pumble_gift_step = 0;
  int init_ccc = 0;
  int init_ccw = 0;
  std::optional<std::string> init_goal_count_list;
  int success_count = 0;
  int max_level = 1;
  DESCRIBE_DERIVED(RequestPacket_GameStart, ReqBase, map_version, gid, use_pre_booster_list, move_count,
                   is_infinite_heart, pumble_gift_step, init_ccc, init_ccw, init_goal_count_list, success_count,
                   max_level)
};

struct RequestPacket_LeagueGameStart : RequestPacket_GameStart {
  int league_id = 0;
  /// The level record's own id.
  int original_gid = 0;
  DESCRIBE_DERIVED(RequestPacket_LeagueGameStart, RequestPacket_GameStart, league_id, original_gid)
};

struct ResponsePacket_GameStart {
  /// The server's id of this play; 0 when none.
  int game_id = 0;
  bool open_talent_show = false;
  bool open_win_streak = false;
  DESCRIBE(ResponsePacket_GameStart, game_id, open_talent_show, open_win_streak)
};

/// Normal pieces crushed in the level, by colour.
struct RequestPacket_NblockInfo {
  int total_clear_blue = 0;
  int total_clear_red = 0;
  int total_clear_yellow = 0;
  int total_clear_pink = 0;
  int total_clear_green = 0;
  DESCRIBE(RequestPacket_NblockInfo, total_clear_blue, total_clear_red, total_clear_yellow, total_clear_pink,
           total_clear_green)
};

/// Special pieces by kind: 1 the horizontal line piece, 2 the vertical one, 3 to 5 the other three specials.
struct RequestPacket_SblockInfo {
  int total_create_sblock_1 = 0, total_create_sblock_2 = 0, total_create_sblock_3 = 0, total_create_sblock_4 = 0,
      total_create_sblock_5 = 0;
  int nature_create_sblock_1 = 0, nature_create_sblock_2 = 0, nature_create_sblock_3 = 0, nature_create_sblock_4 = 0,
      nature_create_sblock_5 = 0;
  int user_create_sblock_1 = 0, user_create_sblock_2 = 0, user_create_sblock_3 = 0, user_create_sblock_4 = 0,
      user_create_sblock_5 = 0;
  int left_sblock_1 = 0, left_sblock_2 = 0, left_sblock_3 = 0, left_sblock_4 = 0, left_sblock_5 = 0;
  int total_used_sblock_1 = 0, total_used_sblock_2 = 0, total_used_sblock_3 = 0, total_used_sblock_4 = 0,
      total_used_sblock_5 = 0;
  DESCRIBE(RequestPacket_SblockInfo, total_create_sblock_1, total_create_sblock_2, total_create_sblock_3,
           total_create_sblock_4, total_create_sblock_5, nature_create_sblock_1, nature_create_sblock_2,
           nature_create_sblock_3, nature_create_sblock_4, nature_create_sblock_5, user_create_sblock_1,
           user_create_sblock_2, user_create_sblock_3, user_create_sblock_4, user_create_sblock_5, left_sblock_1,
           left_sblock_2, left_sblock_3, left_sblock_4, left_sblock_5, total_used_sblock_1, total_used_sblock_2,
           total_used_sblock_3, total_used_sblock_4, total_used_sblock_5)
};

/// The report sent when a level ends.
struct RequestPacket_GameEnd : ReqBase {
  int game_id = 0;
  int gid = 0;
  int current_cup = 0;
  int result_cup = 0;
  int is_dynamic = 0;
  int is_clear = 0;
  int continue_count = 0;
  /// Never filled.
  int coin = 0;
  int is_pay = 0;
  int left_move_count = 0;
  /// The use counts of the four in-level boosters, "a,b,c,d".
  std::optional<std::string> use_ingame_booster_list;
  std::optional<std::string> left_goal_count_list;
  int left_ccc = 0;
  int left_ccw = 0;
  int total_create_sblock = 0;
  int nature_create_sblock = 0;
  int user_create_sblock = 0;
  int left_sblock = 0;
  int total_used_sblock = 0;
  int continue_move_count = 0;
  RequestPacket_NblockInfo nblock_info;
  RequestPacket_SblockInfo sblock_info;
  /// 0 when sent at once, 2 for an offline game end, 1 when the offline queue replays one that had 0.
  int is_offline = 0;
  DESCRIBE_DERIVED(RequestPacket_GameEnd, ReqBase, game_id, gid, current_cup, result_cup, is_dynamic, is_clear,
                   continue_count, coin, is_pay, left_move_count, use_ingame_booster_list, left_goal_count_list,
                   left_ccc, left_ccw, total_create_sblock, nature_create_sblock, user_create_sblock, left_sblock,
                   total_used_sblock, continue_move_count, nblock_info, sblock_info, is_offline)
};

struct RequestPacket_LeagueGameEnd : RequestPacket_GameEnd {
  int league_id = 0;
  int original_gid = 0;
  int current_tiara = 0;
  int result_tiara = 0;
  DESCRIBE_DERIVED(RequestPacket_LeagueGameEnd, RequestPacket_GameEnd, league_id, original_gid, current_tiara,
                   result_tiara)
};

/// A game end sent without a game id, carrying the start report's values and the play's times. Its own `gid` is the
/// one the body carries.
struct RequestPacket_OfflineGameEnd : RequestPacket_GameEnd {
  std::string start_datetime;
  std::string end_datetime;
  int playtime = 0;
  int map_version = 0;
  int gid = 0;
  std::optional<std::string> use_pre_booster_list;
  int move_count = 0;
  int is_infinite_heart = 0;
  int pumble_gift_step = 0;
  int init_ccc = 0;
  int init_ccw = 0;
  std::optional<std::string> init_goal_count_list;
  int success_count = 0;
  int max_level = 1;
  DESCRIBE_DERIVED(RequestPacket_OfflineGameEnd, RequestPacket_GameEnd, start_datetime, end_datetime, playtime,
                   map_version, gid, use_pre_booster_list, move_count, is_infinite_heart, pumble_gift_step, init_ccc,
                   init_ccw, init_goal_count_list, success_count, max_level)
};

struct GameEnd_UserTalentShowInfo {
  bool is_first = false;
  std::optional<UserTalentShow> user_talent_show;
  int remain_time = 0;
  int expire_timestamp = 0;
  int start_timestamp = 0;
  int my_ranking = 0;
  DESCRIBE(GameEnd_UserTalentShowInfo, is_first, user_talent_show, remain_time, expire_timestamp, start_timestamp,
           my_ranking)
};

struct ResponsePacket_GameEnd {
  using UserTalentShowInfo = GameEnd_UserTalentShowInfo;

  std::optional<Platform::DateTime> server_clear_time;
  UserTalentShowInfo user_talent_show_info;
  bool open_win_streak = false;
  int guild_id = 0;
  DESCRIBE(ResponsePacket_GameEnd, server_clear_time, user_talent_show_info, open_win_streak, guild_id)
};
