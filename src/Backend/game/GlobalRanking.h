#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The players' board of the whole game: every account ranked by the levels it has cleared, with rivals enough to
/// fill the board. A rival is no account: its name, its start and its pace come from its place on a fixed seed, and it
/// clears levels day by day at its own pace from the day the server first showed the board, so the board moves while
/// nobody plays and reads the same for the same clock. Nobody climbs past the game's last level.
class GlobalRanking {
public:
  /// The board's length; the player keeps a place below it, off the list.
  static constexpr int kBoardRows = 100;
  /// Rivals have user ids from here up, above every account's.
  static constexpr std::int64_t kFirstRivalUid = 10'000'000;

  struct Guild {
    std::int64_t id = 0;
    std::string name;
    int logo = 0;
  };

  /// `guildOf` names a player's guild (id 0 for none).
  GlobalRanking(Database& database, std::function<Guild(std::int64_t uid)> guildOf);

  /// The reply of the board for `uid` at `now` (Unix seconds), with `maxLevel` the game's last level:
  /// {"globalRankingInfo": {"my_ranking", "ranking_list"}}.
  Platform::Json Board(std::int64_t uid, std::int64_t now, int maxLevel) const;

  /// The levels that rival `index` has cleared `days` after the board's first showing.
  static int RivalScore(int index, std::int64_t days, int maxLevel);
  static std::string RivalName(int index);

  /// An account's place in the running league season, or null: its board row carries it as "league_info".
  std::function<Platform::Json(std::int64_t uid, std::int64_t now)> leagueOf;

private:
  /// When the board was first shown; `now` when that is now.
  std::int64_t Origin(std::int64_t now) const;

  Database& database;
  std::function<Guild(std::int64_t uid)> guildOf;
};

}  // namespace Backend
