#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Backend/game/GlobalRanking.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The league: seasons of league rounds in which each player races a group of others for tiaras. The design table
/// `league` names the league's window; the server cuts it into seasons of `kSeasonDays`, numbered from the window's
/// start, so a season's id and seed follow from the clock alone. A player joins the running season's group by entering
/// it, and the server keeps their tiaras and league level. A group is filled to the row's size with rivals, who are no
/// accounts: their names and paces come from a fixed seed by season, group and seat, and their tiaras grow with the
/// season's hours, so a group reads the same for the same clock.
///
/// The design table's dates are wall-clock texts without a zone, read as UTC. The game reads the season's dates in the
/// device's local time, so the server writes them in the wall-clock time of the device's offset from UTC. Every
/// operation takes the caller from the token; the ids that a request names only choose among the caller's own seasons.
class League {
public:
  static constexpr int kSeasonDays = 7;
  /// Rivals have user ids from here up, above every account's and the players' board's rivals.
  static constexpr std::int64_t kFirstRivalUid = 20'000'000;

  struct Window {
    int id = 0;
    int groupSize = 0;
    int seed = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
  };
  struct Season {
    /// The window's id times 1000 plus the season's number from 1.
    int id = 0;
    int seed = 0;
    int groupSize = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
  };

  /// `rows` gives the design table's rows, `rewardRows` the number of the league's reward ranks, `nicknameOf` and
  /// `guildOf` a player's name and guild.
  League(Database& database, std::function<Platform::Json(const std::string& table)> rows,
         std::function<std::string(std::int64_t uid)> nicknameOf,
         std::function<GlobalRanking::Guild(std::int64_t uid)> guildOf);

  /// The season that runs at `now`, if any.
  std::optional<Season> Running(std::int64_t now) const;

  /// "league/getLeagueInfo": enters the caller into the running season's group, once, and answers the season and the
  /// caller's place; {"my_ranking": 0} while no season runs. The season's dates are written `utcOffset` seconds
  /// from UTC, the device's own offset.
  Platform::Json Enter(std::int64_t uid, std::int64_t now, std::int64_t utcOffset = 0);
  /// "league/getLeagueRankingInfo": the caller's group in the running season.
  Platform::Json Ranking(std::int64_t uid, std::int64_t now) const;
  /// "league/getRewardUserList": the final group of the caller's ended season `leagueId`; empty otherwise.
  Platform::Json FinalList(std::int64_t uid, int leagueId, std::int64_t now) const;
  /// "league/setRankingReward": retires the caller's ended season `leagueId` and pays once, when the final rank has a
  /// reward row: {"is_reward": 1}; anything else {"is_reward": 0}.
  Platform::Json Claim(std::int64_t uid, int leagueId, std::int64_t now);
  /// A league round's end: a won round adds its tiaras (1, 3 or 5) and moves the caller's league level on.
  void RoundEnd(std::int64_t uid, int leagueId, int level, bool isClear, int tiaras, std::int64_t now);
  /// The login reply's league part: the running season's membership and the ended, unclaimed season's group.
  Platform::Json LoginState(std::int64_t uid, std::int64_t now) const;
  bool IsEntered(std::int64_t uid, std::int64_t now) const;
  /// The caller's place in the running season ({"league_id", "group_id", "rank", "uid", "nickname", "level",
  /// "tiara"}), or null outside it.
  Platform::Json UserLeague(std::int64_t uid, std::int64_t now) const;

  /// A rival's tiaras `hours` into a season.
  static int RivalTiara(int seasonId, int group, int seat, std::int64_t hours);

private:
  struct Member {
    std::int64_t uid = 0;
    std::string nickname;
    int tiara = 0;
    int level = 1;
    int seasonPass = 0;
    GlobalRanking::Guild guild;
  };
  struct Membership {
    int group = 0;
    int tiara = 0;
    int level = 1;
    bool claimed = false;
  };

  std::optional<Window> WindowRow() const;
  std::optional<Season> SeasonById(int id) const;
  std::optional<Membership> MembershipOf(std::int64_t uid, int seasonId) const;
  /// The group ranked at `at`: members and rivals, by tiaras, ties to the earlier seat.
  std::vector<Member> Group(const Season& season, int group, std::int64_t at) const;
  Platform::Json Rows(const std::vector<Member>& members, int seasonId, int group) const;
  int RankOf(const std::vector<Member>& members, std::int64_t uid) const;
  Platform::Json SeasonInfo(const Season& season, std::int64_t utcOffset) const;
  /// The caller's latest ended season that waits for its claim. Retires the older ones that were never claimed.
  std::optional<Season> Unclaimed(std::int64_t uid, std::int64_t now) const;

  Database& database;
  std::function<Platform::Json(const std::string& table)> rows;
  std::function<std::string(std::int64_t uid)> nicknameOf;
  std::function<GlobalRanking::Guild(std::int64_t uid)> guildOf;
};

}  // namespace Backend
