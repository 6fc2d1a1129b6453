#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "Ferrow/data/player/ListedUserData.h"
#include "Platform/core/Describe.h"

// The rows of the player's save record. Their fields are stored and sent under their own names, so a field is never
// renamed. Equality compares only the fields that matter to the server: a changed row is uploaded again.

/// One kind of item the player holds. For the four unlimited kinds the value is the Unix second at which their time
/// ends, not a count.
struct UserItemData_Real {
  /// An `ItemType` by number.
  int item_id = 0;
  std::int64_t item_value = 0;

  UserItemData_Real() = default;
  UserItemData_Real(int item_id, std::int64_t item_value) : item_id(item_id), item_value(item_value) {}

  RowKey GetDictionaryKeyValue() const { return item_id; }
  /// `None` and `Max` are never real items and never go to the server.
  bool IsSent() const;
  bool operator==(const UserItemData_Real&) const = default;
  DESCRIBE(UserItemData_Real, item_id, item_value)
};

/// One built prop of an episode room, with its chosen variation.
struct UserEpisodeData {
  int episode_id = 0;
  /// The prop's index within the episode.
  int prop_id = 0;
  /// 1 once built.
  int build_state = 0;
  /// The main level at the moment it was built or its variation last changed.
  int build_gid = 0;
  int variation = 0;

  /// The repair of rows that no longer follow an episode's job order renumbers them, which moves a row to another key:
  /// the server must lose the old key, or a download would bring it back as one more built prop, and the rows must
  /// keep their order, which is the order the room was built in.
  static constexpr bool kSentWholeWhenRowsLeave = true;

  /// "episode:prop", such as "3:12".
  RowKey GetDictionaryKeyValue() const;
  bool operator==(const UserEpisodeData&) const = default;
  DESCRIBE(UserEpisodeData, episode_id, prop_id, build_state, build_gid, variation)
};

/// Progress of the block-collect mission event. The list holds at most one.
struct UserCollectMissionData {
  /// Pacific time of the last write, "yyyy.MM.dd HH:mm:ss".
  std::string updated_at;
  /// Set by the server only.
  std::optional<std::string> created_at;
  int collection_event_id = 0;
  int collection_group_id = 0;
  int collection_mission_id = 0;
  int mission_value = 0;
  int status = 0;
  int clear_gid = 0;
  int clear_episode_id = 0;

  UserCollectMissionData() = default;
  UserCollectMissionData(int event_id, int group_id, int mission_id, int value, int status, int clear_gid,
                         int clear_episode_id, std::string update_at);

  RowKey GetDictionaryKeyValue() const { return std::string("0"); }
  /// The times take no part.
  bool operator==(const UserCollectMissionData& other) const;
  DESCRIBE(UserCollectMissionData, updated_at, created_at, collection_event_id, collection_group_id,
           collection_mission_id, mission_value, status, clear_gid, clear_episode_id)
};

/// Purchases of one limited shop row in its current period.
struct UserShopGoodsData {
  int shop_id = 0;
  int purchase_count = 0;
  /// Pacific time of the last count change, such as "03/07/2023 14:05".
  std::string purchase_datetime;

  UserShopGoodsData() = default;
  UserShopGoodsData(int shop_id, int purchase_count, std::string purchase_datetime)
      : shop_id(shop_id), purchase_count(purchase_count), purchase_datetime(std::move(purchase_datetime)) {}

  RowKey GetDictionaryKeyValue() const { return shop_id; }
  /// The time takes no part.
  bool operator==(const UserShopGoodsData& other) const {
    return shop_id == other.shop_id && purchase_count == other.purchase_count;
  }
  DESCRIBE(UserShopGoodsData, shop_id, purchase_count, purchase_datetime)
};

/// The reward of one season-pass step on the free track (0) or the paid one (1), claimed or still to claim. The rows
/// are reused from month to month; step 0's pair names the running season.
struct UserSeasonPassData {
  /// The step, which is also the position of its row in the season-pass table.
  int season_pass_id = 0;
  /// Pacific-time year and month (1 to 12) of the row's last update.
  int year = 0;
  int month = 0;
  int is_season_pass = 0;
  int is_reward = 0;

  UserSeasonPassData() = default;
  UserSeasonPassData(int season_pass_id, int year, int month, int is_pass, int is_reward)
      : season_pass_id(season_pass_id), year(year), month(month), is_season_pass(is_pass), is_reward(is_reward) {}

  /// "reward:track".
  RowKey GetDictionaryKeyValue() const;
  bool operator==(const UserSeasonPassData&) const = default;
  DESCRIBE(UserSeasonPassData, season_pass_id, year, month, is_season_pass, is_reward)
};

/// Progress of one attendance calendar, as the server keeps it; the game never makes one.
struct UserAttendanceData {
  int attendance_id = 0;
  /// Days already claimed.
  int day = 0;
  /// The reward row of the last claim.
  int reward_id = 0;
  /// Unix seconds of the last claim.
  int received_timestamp = 0;

  static constexpr bool kSentWhole = true;

  UserAttendanceData() = default;
  UserAttendanceData(int attendance_id, int day, int reward_id, int received_timestamp)
      : attendance_id(attendance_id), day(day), reward_id(reward_id), received_timestamp(received_timestamp) {}

  /// "calendar:day:reward".
  RowKey GetDictionaryKeyValue() const;
  bool operator==(const UserAttendanceData&) const = default;
  DESCRIBE(UserAttendanceData, attendance_id, day, reward_id, received_timestamp)
};

/// What the two weekly collecting events keep of one run. Every run has the key "0", so their lists go up whole.
struct UserCollectEventDataBase {
  /// UTC, "yyyy-MM-dd hh:mm:ss" with the hour on the 12-hour clock and no AM/PM marker.
  std::string created_datetime;
  /// The `collection_misc` row the run belongs to.
  int collection_event_id = 0;
  int mission_value = 0;
  /// Bits 0 to 2: the reward of that step claimed; bit 3: the expiry shown to the player.
  int status = 0;
  int clear_gid = 0;
  int clear_episode_id = 0;

  static constexpr bool kSentWhole = true;

  RowKey GetDictionaryKeyValue() const { return std::string("0"); }
  bool operator==(const UserCollectEventDataBase&) const = default;
  DESCRIBE(UserCollectEventDataBase, created_datetime, collection_event_id, mission_value, status, clear_gid,
           clear_episode_id)

protected:
  UserCollectEventDataBase() = default;
};

/// A run of the weekly cookie-collecting event.
struct UserPumbleCookieData : UserCollectEventDataBase {
  int collection_group_id = 0;
  int collection_mission_id = 0;

  bool operator==(const UserPumbleCookieData&) const = default;
  DESCRIBE_DERIVED(UserPumbleCookieData, UserCollectEventDataBase, collection_group_id, collection_mission_id)
};

/// A run of the weekly balloon-collecting event.
struct UserBalloonCollectData : UserCollectEventDataBase {
  /// The balloon set, 1 or 2.
  int collect_balloon_id = 0;
  /// The Pacific-time week the run began in.
  int year = 0;
  int week_number = 0;
  /// Runs completed in a row.
  int complete_count = 0;

  bool operator==(const UserBalloonCollectData&) const = default;
  DESCRIBE_DERIVED(UserBalloonCollectData, UserCollectEventDataBase, collect_balloon_id, year, week_number,
                   complete_count)
};
