/*
 * Builds the whole game's leaderboard afresh on each request from the stored saves and fills it up
 * with computed rivals. Board turns every readable save into an entry, adds rivals until the list
 * has its rows, sorts by score and writes the JSON reply. Rivals are never stored: their names and
 * scores follow from their index, the elapsed days and a fixed seed. The one thing kept is the
 * origin of that day count, a single database row that the first Board call writes.
 */
#include "Backend/game/GlobalRanking.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace Backend {

using Platform::Json;

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::uint64_t kRivalSeed = 0x5EED'F022'0001;

constexpr std::array kFirstParts = {"Amber",  "Brisk", "Cocoa", "Dandy", "Ember", "Fable",  "Ginger", "Honey",
                                    "Indigo", "Jolly", "Kiwi",  "Lemon", "Maple", "Nutmeg", "Olive",  "Pepper",
                                    "Quill",  "Rosy",  "Sunny", "Tansy", "Umber", "Velvet", "Willow", "Zesty"};
constexpr std::array kLastParts = {"Badger", "Comet", "Daisy",  "Finch", "Gecko",  "Heron", "Lark", "Marten",
                                   "Otter",  "Plum",  "Quokka", "Robin", "Sprout", "Tulip", "Vole", "Wren"};

/// One draw of a small counter-based generator: the same index gives the same number on every machine.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E37'79B9'7F4A'7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D0'49BB'1331'11EBULL;
  return value ^ (value >> 31);
}

// The index sits above the low eight bits, so `which` must stay below 256 for the two not to
// overlap. Numbers 1 to 3 feed the score, 4 and 5 the name, and 6 the pass; renumbering them
// changes the rivals on a running board.
std::uint64_t Draw(int index, int which) {
  return Mix(kRivalSeed ^ (static_cast<std::uint64_t>(index) << 8) ^ static_cast<std::uint64_t>(which));
}

struct Entry {
  std::int64_t uid = 0;
  std::string nickname;
  int score = 0;
  int seasonPass = 0;
  GlobalRanking::Guild guild;
  Json league;
};

// A missing key or a value that is no integer gives the fallback, so an incomplete save still gets
// a row.
int IntOr(const Json& record, const char* key, int fallback) {
  const auto value = record.find(key);
  return value != record.end() && value->is_number_integer() ? value->get<int>() : fallback;
}

}  // namespace

GlobalRanking::GlobalRanking(Database& database, std::function<Guild(std::int64_t uid)> guildOf)
    : database(database), guildOf(std::move(guildOf)) {
  database.Run("CREATE TABLE IF NOT EXISTS ranking_origin (id INTEGER PRIMARY KEY CHECK (id = 1), since INTEGER)");
}

std::int64_t GlobalRanking::Origin(std::int64_t now) const {
  // The fixed id makes every insert after the first a no-op, so the first `now` stays the origin.
  database.Run("INSERT OR IGNORE INTO ranking_origin (id, since) VALUES (1, ?)", {now});
  return std::stoll(database.Run("SELECT since FROM ranking_origin WHERE id = 1").at(0).at(0));
}

int GlobalRanking::RivalScore(int index, std::int64_t days, int maxLevel) {
  // Most rivals are early in the game; a few are far ahead. Paces run from a level every four days to three a day.
  const int start = static_cast<int>(Draw(index, 1) % 60) + static_cast<int>(Draw(index, 2) % 4 == 0 ? 40 : 0);
  // Levels per hundred days, 25 to 299, keep the sum in integers: a start of 10 at pace 150 after
  // 7 days gives 10 + 1050 / 100 = 20.
  const std::uint64_t pacePerHundredDays = 25 + Draw(index, 3) % 275;
  const std::int64_t cleared = start + static_cast<std::int64_t>(pacePerHundredDays) * days / 100;
  return static_cast<int>(std::clamp<std::int64_t>(cleared, 0, std::max(maxLevel, 0)));
}

std::string GlobalRanking::RivalName(int index) {
  return std::string(kFirstParts[Draw(index, 4) % kFirstParts.size()]) + kLastParts[Draw(index, 5) % kLastParts.size()];
}

Json GlobalRanking::Board(std::int64_t uid, std::int64_t now, int maxLevel) const {
  // Whole days only, so rivals move once a day; a clock behind the origin counts as day 0.
  const std::int64_t days = std::max<std::int64_t>(0, (now - Origin(now)) / kSecondsPerDay);
  std::vector<Entry> entries;
  for (const Database::Row& row : database.Run("SELECT uid, record FROM game_saves ORDER BY uid")) {
    // With exceptions off, unreadable text parses to a discarded value, which is no object, and
    // that save is skipped.
    const Json record = Json::parse(row[1], nullptr, false);
    if (!record.is_object()) continue;
    Entry entry{.uid = std::stoll(row[0])};
    const auto nickname = record.find("nickname");
    entry.nickname = nickname != record.end() && nickname->is_string() ? nickname->get<std::string>() : "";
    // The save names the level to play next; the board counts the levels behind it.
    entry.score = std::clamp(IntOr(record, "gid", 1) - 1, 0, std::max(maxLevel, 0));
    entry.seasonPass = IntOr(record, "is_season_pass", 0) != 0 ? 1 : 0;
    if (guildOf) entry.guild = guildOf(entry.uid);
    if (leagueOf) entry.league = leagueOf(entry.uid, now);
    entries.push_back(std::move(entry));
  }
  // The loop ends on the entry count, not on the index: 97 entries get rivals 0 to 2, and 100 or
  // more get none.
  for (int index = 0; static_cast<int>(entries.size()) < kBoardRows; ++index)
    entries.push_back({.uid = kFirstRivalUid + index,
                       .nickname = RivalName(index),
                       .score = RivalScore(index, days, maxLevel),
                       .seasonPass = Draw(index, 6) % 5 == 0 ? 1 : 0});
  // Ties go to the longer-standing account, and accounts before rivals.
  std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) { return a.score > b.score; });

  Json list = Json::array();
  int mine = 0;
  // Goes on past the last row shown, since the player's own rank may lie below it; a player
  // without a readable save keeps 0.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    const int rank = static_cast<int>(i) + 1;
    if (entry.uid == uid) mine = rank;
    if (rank > kBoardRows) continue;
    Json& row = list.emplace_back(Json{{"uid", entry.uid},
                                       {"is_season_pass", entry.seasonPass != 0},
                                       {"nickname", entry.nickname},
                                       {"rank", rank},
                                       {"score", entry.score},
                                       {"guild_logo", entry.guild.id != 0 ? entry.guild.logo : 0},
                                       {"guild_name", entry.guild.id != 0 ? entry.guild.name : ""},
                                       {"guild_id", entry.guild.id},
                                       {"user_count", 0},
                                       {"max_count", 0}});
    if (entry.league.is_object()) row["league_info"] = entry.league;
  }
  return {{"globalRankingInfo", {{"my_ranking", mine}, {"ranking_list", std::move(list)}}}};
}

}  // namespace Backend
