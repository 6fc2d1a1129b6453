#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ferrow/data/net/RankInfo.h"
#include "Ferrow/data/net/RawJson.h"
#include "Ferrow/data/net/ReqBase.h"
#include "Ferrow/data/player/UserData.h"
#include "Ferrow/data/spec/SpecReward.h"
#include "Ferrow/events/PlayerEventUsers.h"
#include "Platform/core/DateTime.h"

/// The reply of "version/getBuildInfo". A record whose id is -1 counts as no build info.
struct ResponsePacket_GetBuildInfo {
  int id = -1;
  std::optional<std::string> android;
  std::optional<std::string> ios;
  /// 1: the player must update before playing.
  int is_force_update = 0;
  /// 1: this build talks to `staging_url`.
  int is_staging = 0;
  std::optional<std::string> staging_url;

  bool IsStaging() const { return id != -1 && is_staging == 1; }

  DESCRIBE(ResponsePacket_GetBuildInfo, id, android, ios, is_force_update, is_staging, staging_url)
};

struct RequestPacket_Login : ReqBase {
  /// The account at the login platform; empty for a guest.
  std::string auth_id;
  std::string nickname;
  std::string push_id;
  /// Unix seconds of the last level clear made while offline.
  std::int64_t offline_last_level_clear_time = 0;
  DESCRIBE_DERIVED(RequestPacket_Login, ReqBase, auth_id, nickname, push_id, offline_last_level_clear_time)
};

/// One server notice, with an optional item gift. Its id goes back in "user/setReadUserNotice".
struct RequestPacket_Notice {
  int id = 0;
  int uid = 0;
  std::string message;
  int item_id = 0;
  int item_count = 0;
  int is_read = 0;
  DESCRIBE(RequestPacket_Notice, id, uid, message, item_id, item_count, is_read)
};

/// A comeback reward: its id, the days of absence and its reward group in the design data.
struct Login_ComebackReward {
  int id = 0;
  int comeback_daycount = 0;
  int reward_group_id = 0;
  DESCRIBE(Login_ComebackReward, id, comeback_daycount, reward_group_id)

  /// The reward rows of the group, looked up in the design data on first use; later calls give the same list, so the
  /// reward that the player was shown is the one that is paid.
  const std::vector<SpecReward>& Rewards() const;

private:
  mutable std::optional<std::vector<SpecReward>> rewards;
};

struct Login_talentShowState {
  std::optional<UserTalentShow> user_talent_show;
  int start_timestamp = 0;
  int expire_timestamp = 0;
  int remain_time = 0;
  int my_ranking = 0;
  /// The ended show's group, whose reward the player has not taken.
  std::optional<std::vector<PlayerEvent::TalentRewardUser>> not_reward_ranking_list;
  DESCRIBE(Login_talentShowState, user_talent_show, start_timestamp, expire_timestamp, remain_time, my_ranking,
           not_reward_ranking_list)
};

struct Login_leagueState {
  std::optional<ResponsePacket_GetLeagueInfo::UserLeague> user_league;
  int my_ranking = 0;
  /// The ended league's group, whose reward the player has not taken.
  std::optional<std::vector<PlayerEvent::LeagueRewardUser>> not_reward_ranking_list;
  DESCRIBE(Login_leagueState, user_league, my_ranking, not_reward_ranking_list)
};

/// The win-streak contest; also what a win-streak result reply is turned into.
struct Login_WinningState {
  std::optional<UserWinStreak> user_win_streak;
  int start_timestamp = 0;
  int expire_timestamp = 0;
  int remain_time = 0;
  int my_group_ranking = 0;
  std::optional<std::vector<RankInfo>> not_reward_ranking_list;
  DESCRIBE(Login_WinningState, user_win_streak, start_timestamp, expire_timestamp, remain_time, my_group_ranking,
           not_reward_ranking_list)
};

/// One photo: the ids of its collected pieces as a comma-separated text, and when it was completed.
struct Login_UserCollectAlbumPhotoList {
  int photo_id = 0;
  std::string piece_id_list;
  std::string completed_date;
  DESCRIBE(Login_UserCollectAlbumPhotoList, photo_id, piece_id_list, completed_date)
};

/// One photo album; type 1 or lower is a normal album, 2 an event album. completed_date stays empty until done.
struct Login_UserCollectAlbumList {
  int type = 0;
  int album_id = 0;
  std::string completed_date;
  std::vector<Login_UserCollectAlbumPhotoList> user_collection_album_photo_list;
  DESCRIBE(Login_UserCollectAlbumList, type, album_id, completed_date, user_collection_album_photo_list)
};

struct ResponsePacket_Login {
  using ComebackReward = Login_ComebackReward;
  using talentShowState = Login_talentShowState;
  using leagueState = Login_leagueState;
  using WinningState = Login_WinningState;
  enum class PhotoAlbumType { Normal = 1, Event = 2 };

  using UserCollectAlbumPhotoList = Login_UserCollectAlbumPhotoList;
  using UserCollectAlbumList = Login_UserCollectAlbumList;

  /// The server's copy of the save record.
  std::shared_ptr<UserData> user_info;
  /// The keys of `user_info` that could not be read, which hold the values of a new record. Not part of the reply.
  std::vector<std::string> unreadableUserInfo;
  bool is_new = false;
  std::string token;
  std::optional<Platform::DateTime> last_access_at;
  std::optional<Platform::DateTime> created_at;
  int comeback_result = 0;
  std::optional<ComebackReward> comeback_reward;
  /// Unix seconds.
  int server_time = 0;
  std::string server_timezone;
  std::vector<RequestPacket_Notice> user_notice;
  bool open_talent_show = false;
  bool open_win_streak = false;
  bool is_league_enter = false;
  int is_force_update = 0;
  int guild_id = 0;
  int user_pu_tier = 0;
  std::optional<talentShowState> current_user_talent_show;
  std::optional<leagueState> current_user_league;
  std::optional<WinningState> current_user_win_streak;
  std::vector<UserCollectAlbumList> user_collection_album_list;

  DESCRIBE(ResponsePacket_Login, user_info, is_new, token, last_access_at, created_at, comeback_result, comeback_reward,
           server_time, server_timezone, user_notice, open_talent_show, open_win_streak, is_league_enter,
           is_force_update, guild_id, user_pu_tier, current_user_talent_show, current_user_league,
           current_user_win_streak, user_collection_album_list)
};

/// Reads the save record of the reply field by field (`UserData::FromServer`), and the rest as described.
void ReadJson(const Platform::JsonReader& json, ResponsePacket_Login& reply);
