#pragma once

#include <string>

#include "Platform/core/Describe.h"

/// The ranked events, as the login reply opens them and analytics names them.
namespace PlayerEvent {

DESCRIBED_ENUM(EventType, TalentShow = 1, League = 2, WinStreak = 3)

/// One member of an ended league group whose reward the player has not taken, as the login reply lists them.
struct LeagueRewardUser {
  int league_id = 0;
  int group_id = 0;
  int rank = 0;
  int uid = 0;
  std::string nickname;
  /// 1 while the member owns the season pass.
  int is_season_pass = 0;
  int score = 0;
  int guild_logo = 0;
  std::string guild_name;
  int guild_id = 0;

  DESCRIBE(LeagueRewardUser, league_id, group_id, rank, uid, nickname, is_season_pass, score, guild_logo, guild_name,
           guild_id)
};

/// One member of an ended talent-show or win-streak group whose reward the player has not taken.
struct TalentRewardUser {
  int year = 0;
  int week_number = 0;
  int show_id = 0;
  int group_id = 0;
  std::string nickname;
  int is_season_pass = 0;
  int rank = 0;
  int uid = 0;
  int score = 0;
  int guild_logo = 0;
  std::string guild_name;
  int guild_id = 0;

  DESCRIBE(TalentRewardUser, year, week_number, show_id, group_id, nickname, is_season_pass, rank, uid, score,
           guild_logo, guild_name, guild_id)
};

}  // namespace PlayerEvent
