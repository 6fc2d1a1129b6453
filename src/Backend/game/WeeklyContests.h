#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Backend/Database.h"
#include "Backend/game/GlobalRanking.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The two weekly contests, which take turns week by week: the talent show (won levels score cups) and the win streak
/// (the run of levels won without a loss). A player enters a week's contest with the first result that counts, and is
/// put into a group; the group is filled with rivals, which are no accounts: each has a name, a pace and a skill drawn
/// from its place on a fixed seed, so a group reads the same for the same clock and moves on while nobody plays.
///
/// When a week ends its group's ranking is final. The player's reward is claimed once; the result of an older week that
/// was never claimed is retired when a newer one ends, so only the latest waits.
class WeeklyContests {
public:
  enum class Kind { TalentShow = 1, WinStreak = 3 };

  /// Members of a group, rivals included.
  static constexpr int kGroupSize = 20;
  /// Rivals have user ids from here up, apart from the players' board's.
  static constexpr std::int64_t kFirstRivalUid = 20'000'000;

  struct Profile {
    std::string nickname;
    bool seasonPass = false;
    /// The level that the player plays next.
    int level = 1;
  };

  /// `profileOf` reads an account's name, pass and level; `guildOf` its guild; `startLevel` the first level of a
  /// contest, from the design data's options.
  WeeklyContests(Database& database, std::function<Profile(std::int64_t uid)> profileOf,
                 std::function<GlobalRanking::Guild(std::int64_t uid)> guildOf,
                 std::function<int(Kind kind)> startLevel, std::function<bool(Kind kind, int rank)> paysRank);

  /// The contest that runs in the week of `now`, and its period's number (weeks since a Monday of 1970).
  static Kind KindAt(std::int64_t now);
  static std::int64_t PeriodAt(std::int64_t now);
  static std::int64_t PeriodStart(std::int64_t period);
  static std::int64_t PeriodEnd(std::int64_t period) { return PeriodStart(period + 1); }
  /// A week's final ranking is set this long after its end, the game's default wait before it asks for it; until then
  /// a result is held without its rows.
  static constexpr std::int64_t kRankSetSeconds = 120;
  static bool IsSettled(std::int64_t period, std::int64_t now) { return now >= PeriodEnd(period) + kRankSetSeconds; }
  /// The ISO year and week of a period.
  static std::pair<int, int> YearWeek(std::int64_t period);

  /// Whether the contest of `kind` is open to the player at `now`.
  bool IsOpen(std::int64_t uid, Kind kind, std::int64_t now);

  /// The login reply's share: "open_talent_show", "open_win_streak", "current_user_talent_show" and
  /// "current_user_win_streak", written into `reply`.
  void AddLoginStates(std::int64_t uid, std::int64_t now, Platform::Json& reply);

  /// A level's cups (`current_cup` of a game end); the reply's "user_talent_show_info".
  Platform::Json AddCups(std::int64_t uid, int cups, std::int64_t now);

  // The paths.
  Platform::Json TalentRanking(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json TalentRewardUsers(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json TalentClaim(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json StreakResult(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json StreakRanking(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json StreakRewardUsers(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);
  Platform::Json StreakClaim(std::int64_t uid, const Platform::JsonReader& body, std::int64_t now);

  /// A rival's score in a period at `now`: its cups, or its current streak.
  static int RivalScore(Kind kind, std::int64_t period, int group, int slot, std::int64_t now);

private:
  struct Entry {
    std::int64_t period = 0;
    int group = 0;
    int score = 0;
    int best = 0;
    int current = 0;
    bool claimed = false;
  };
  struct Row {
    std::int64_t uid = 0;
    std::string nickname;
    bool seasonPass = false;
    int score = 0;
    GlobalRanking::Guild guild;
  };

  std::optional<Entry> Find(Kind kind, std::int64_t period, std::int64_t uid);
  /// The player's entry in the period, made in the next group with room when absent.
  Entry Enter(Kind kind, std::int64_t period, std::int64_t uid);
  void Store(Kind kind, std::int64_t uid, const Entry& entry);
  /// The group ranked at `now` (the end, once the period is over).
  std::vector<Row> Ranked(Kind kind, std::int64_t period, int group, std::int64_t now);
  static int RankOf(const std::vector<Row>& rows, std::int64_t uid);
  /// The ended period whose result the player has not claimed, retiring older ones.
  std::optional<Entry> Unclaimed(Kind kind, std::int64_t uid, std::int64_t now);
  /// The period that a request names, when it is the player's.
  std::optional<Entry> Named(Kind kind, std::int64_t uid, const Platform::JsonReader& body, const char* idKey);
  /// The running group ranking of the period that a request names, under the reply's own keys for the player's place
  /// and the rows.
  Platform::Json GroupRanking(Kind kind, std::int64_t uid, const Platform::JsonReader& body, const char* idKey,
                              std::int64_t now, const char* rankKey, const char* listKey);
  /// The final rows of the named period once it is over; none before.
  Platform::Json FinalRows(Kind kind, std::int64_t uid, const Platform::JsonReader& body, const char* idKey,
                           std::int64_t now);
  /// Retires the named period's result, once, after it is over and only for its own entry; it pays a rank with a
  /// reward row.
  Platform::Json Claim(Kind kind, std::int64_t uid, const Platform::JsonReader& body, const char* idKey,
                       std::int64_t now);

  Platform::Json RankingRows(Kind kind, const std::vector<Row>& rows, std::int64_t period, int group) const;
  Platform::Json TalentUserRows(const std::vector<Row>& rows, std::int64_t period, int group) const;
  Platform::Json ShowRecord(std::int64_t uid, const Entry& entry) const;
  Platform::Json StreakRecord(std::int64_t uid, const Entry& entry) const;

  Database& database;
  std::function<Profile(std::int64_t uid)> profileOf;
  std::function<GlobalRanking::Guild(std::int64_t uid)> guildOf;
  std::function<int(Kind kind)> startLevel;
  /// Whether a final rank has a reward row of its contest.
  std::function<bool(Kind kind, int rank)> paysRank;
};

}  // namespace Backend
