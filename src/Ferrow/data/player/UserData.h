#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Ferrow/data/player/UserRows.h"
#include "Platform/core/Describe.h"

namespace Platform {
class JsonReader;
}

/// The player's whole progress: the account, currencies, lives and their recovery clock, level progress, season pass,
/// items, built episode props, live-event progress, shop purchase counts and attendance.
///
/// It is stored on the device as JSON under "UserData" and mirrored on the game server, which takes the changed part
/// of it with every upload; its keys are the field names. The rows are shared, so that a screen holding one sees the
/// live record change; a copy of the record copies its rows too, and so never shares them with the original.
struct UserData {
  static constexpr std::string_view kNewNickname = "Player";

  /// The server's user id; 0 until this record was first logged in.
  int uid = 0;
  /// "Player" or empty while the player never chose a name.
  std::string nickname = std::string(kNewNickname);
  /// The episode in progress; below 1 it reads as 1.
  int episode_id = 0;
  /// Stored lives, without unlimited-life time.
  int life = 0;
  /// Unix seconds at which the running life-recovery interval began.
  std::int64_t life_expire_timestamp = 0;
  /// May go below 0.
  int coin = 0;
  int star = 0;
  /// The next main level to play.
  int gid = 1;
  int league_gid = 1;
  /// Starts of the current level since it was last cleared.
  int try_count = 0;
  /// Levels cleared in a row.
  int success_count = 0;
  /// Kept by the server; the game never changes them.
  int pay_count = 0;
  int pay_total = 0;
  /// 1 while the paid season pass is owned this season.
  int is_season_pass = 0;
  int season_pass_step = 0;
  /// Keys collected this month, a running total.
  int season_pass_key = 0;
  /// 1 once the account's one free continue has been used.
  int is_continue = 0;
  /// Raised by every save and every upload; the higher one wins when the server's copy meets the device's.
  int sync_version = -1;
  std::vector<std::shared_ptr<UserItemData_Real>> user_item_list;
  std::vector<std::shared_ptr<UserEpisodeData>> user_episode_list;
  /// At most one row.
  std::vector<std::shared_ptr<UserCollectMissionData>> user_collect_list;
  std::vector<std::shared_ptr<UserPumbleCookieData>> user_pumbles_collect_list;
  std::vector<std::shared_ptr<UserBalloonCollectData>> user_balloon_collect_list;
  std::vector<std::shared_ptr<UserShopGoodsData>> user_shop_period_list;
  std::vector<std::shared_ptr<UserSeasonPassData>> user_season_pass_reward_list;
  /// Filled by the server only.
  std::vector<std::shared_ptr<UserAttendanceData>> attendance_info;
  /// A level is being played: if the program dies, the next start takes a life.
  bool need_life_reduce_on_start = false;
  /// Unix seconds of the last time the game went to the background.
  std::int64_t game_pause_timestamp = 0;
  /// Unix seconds until which a new guild life request is refused, as the server keeps it.
  int guild_life_expire_timestamp = 0;
  /// The highest main level marked for dynamic difficulty.
  int dynamic_apply_level = 0;
  /// 1 once the player took the skip-level offer.
  int is_ftue_skip = 0;
  /// "stg" marks a record of the staging server; absent on a live record.
  std::optional<std::string> stage;

  /// Sent with every upload, changed or not.
  static constexpr std::array<std::string_view, 2> kAlwaysSentKeys = {"uid", "sync_version"};

  UserData() = default;
  UserData(const UserData& other);
  UserData& operator=(const UserData& other);
  UserData(UserData&&) noexcept = default;
  UserData& operator=(UserData&&) noexcept = default;

  /// Throws `FormatError` for text that is not such a record. Keys it lacks keep their new values.
  static UserData FromJson(std::string_view text, std::string source = "UserData");
  /// Reads the server's copy of the record field by field: a field that cannot be read keeps its value of a new record
  /// and is named in `unreadable`, so that one faulty field does not cost the others.
  static UserData FromServer(const Platform::JsonReader& json, std::vector<std::string>& unreadable);
  /// Takes a deep copy of each named field of `from`.
  void CopyFields(const UserData& from, const std::vector<std::string>& keys);
  std::string ToJson() const;

  DESCRIBE(UserData, uid, nickname, episode_id, life, life_expire_timestamp, coin, star, gid, league_gid, try_count,
           success_count, pay_count, pay_total, is_season_pass, season_pass_step, season_pass_key, is_continue,
           sync_version, user_item_list, user_episode_list, user_collect_list, user_pumbles_collect_list,
           user_balloon_collect_list, user_shop_period_list, user_season_pass_reward_list, attendance_info,
           need_life_reduce_on_start, game_pause_timestamp, guild_life_expire_timestamp, dynamic_apply_level,
           is_ftue_skip, stage)
};

/// Reads the described fields, then drops rows that are null and, in the lists that go up row by row, every row after
/// the first of its key: the upload tells rows apart by key, and a second row would never reach the server.
void ReadJson(const Platform::JsonReader& json, UserData& record);
