/*
 * Runs two contests that take turns week by week, in groups that mix accounts with computed
 * rivals. Only accounts have rows in `contest_entries`; a rival's name and score are worked out
 * afresh from fixed draws and the time. Results come in through `AddCups` and `StreakResult`,
 * which make or change an entry, store it and then rank its group with `Ranked`. After the week,
 * `Unclaimed` finds an entry whose result still waits, the login and streak replies show it, and
 * `Claim` retires it. The ranking and claim requests reach their entry through `Named`, which
 * checks the ids that the game sends.
 */
#include "Backend/game/WeeklyContests.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Backend/game/Refusal.h"

namespace Backend {

using Platform::Json;
using Platform::JsonReader;

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr std::int64_t kSecondsPerWeek = 7 * kSecondsPerDay;
/// 1970-01-05, the first Monday of the Unix clock, 00:00 UTC: every period starts on a Monday.
constexpr std::int64_t kFirstMonday = 4 * kSecondsPerDay;
// Every draw starts from this, so another value would change the names and scores of all rivals at
// once, those of a running week included.
constexpr std::uint64_t kRivalSeed = 0x5EED'C0DE'0025;
/// Results a rival plays in a week, at most; bounds the walk over its results.
constexpr int kMostRivalGames = 120;

// 24 first parts and 16 last parts make 384 names, so two rivals can share one; their user ids
// tell them apart. Adding or moving a part renames rivals, as the draw picks by position.
constexpr std::array kFirstParts = {"Apricot", "Breezy", "Cherry", "Dewdrop", "Elfin",  "Frosty",
                                    "Gumdrop", "Hazel",  "Iris",   "Juniper", "Kettle", "Lilac",
                                    "Mango",   "Nectar", "Orchid", "Poppy",   "Quince", "Ripple",
                                    "Saffron", "Toffee", "Violet", "Wafer",   "Yarrow", "Zinnia"};
constexpr std::array kLastParts = {"Acorn",   "Bramble", "Cricket", "Dove", "Fern",   "Grouse", "Hare",  "Ibis",
                                   "Kestrel", "Lynx",    "Moth",    "Newt", "Osprey", "Puffin", "Stoat", "Thrush"};

// The SplitMix64 step: it spreads a small difference in the input over all 64 bits. The sums and
// products are meant to wrap, which unsigned numbers do by definition.
std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E37'79B9'7F4A'7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D0'49BB'1331'11EBULL;
  return value ^ (value >> 31);
}

/// One draw for a rival: the same contest, period, group, place and purpose give the same number on every machine.
std::uint64_t Draw(WeeklyContests::Kind kind, std::int64_t period, int group, int slot, int which) {
  // `which` keeps the draws of one rival apart: 1 and 2 pick the name, 3 the pace, 4 the skill, 5
  // the season pass, 100 and up decide wins and 1000 and up the cups of a win. With at most 119
  // games the last two ranges do not meet; a new purpose needs a number outside them.
  std::uint64_t value = kRivalSeed ^ static_cast<std::uint64_t>(kind);
  // Mixed after each part, because a plain XOR would cancel out: group 1 with slot 2 would equal
  // group 2 with slot 1.
  value = Mix(value ^ static_cast<std::uint64_t>(period));
  value = Mix(value ^ static_cast<std::uint64_t>(group));
  value = Mix(value ^ static_cast<std::uint64_t>(slot));
  return Mix(value ^ static_cast<std::uint64_t>(which));
}

/// The rival's slot in its group, from its user id.
std::int64_t RivalUid(std::int64_t period, int group, int slot) {
  // Makes the id from the period's last three digits, the group and the slot, so period 2900 adds
  // 900 * 100000 = 90000000. The ids of one week stay out of the next week's range while group *
  // `kGroupSize` + slot is below 100000, and they repeat after 1000 weeks. The contest's kind is
  // not needed, as a week has only one.
  return WeeklyContests::kFirstRivalUid + (period % 1000) * 100'000 + group * WeeklyContests::kGroupSize + slot;
}

std::string RivalName(WeeklyContests::Kind kind, std::int64_t period, int group, int slot) {
  return std::string(kFirstParts[Draw(kind, period, group, slot, 1) % kFirstParts.size()]) +
         kLastParts[Draw(kind, period, group, slot, 2) % kLastParts.size()];
}

/// A whole number of a request, or -1 when it is missing.
std::int64_t IntOr(const JsonReader& body, std::string_view key) {
  // A value that is not a number counts as missing too. The callers compare with values from 0 up,
  // so -1 matches none of them.
  const auto value = body.Find(key);
  return value && value->IsNumber() ? value->Integer(INT32_MIN, INT32_MAX) : -1;
}

}  // namespace

// `guildOf` and `paysRank` may be empty, and are tested before each call; `profileOf` and
// `startLevel` are called without a test and must be set.
WeeklyContests::WeeklyContests(Database& database, std::function<Profile(std::int64_t uid)> profileOf,
                               std::function<GlobalRanking::Guild(std::int64_t uid)> guildOf,
                               std::function<int(Kind kind)> startLevel,
                               std::function<bool(Kind kind, int rank)> paysRank)
    : database(database),
      profileOf(std::move(profileOf)),
      guildOf(std::move(guildOf)),
      startLevel(std::move(startLevel)),
      paysRank(std::move(paysRank)) {
  // The primary key allows an account one entry per contest and week, which `Store` relies on to
  // replace the earlier row.
  database.Run(
      "CREATE TABLE IF NOT EXISTS contest_entries (kind INTEGER NOT NULL, period INTEGER NOT NULL, uid INTEGER NOT "
      "NULL, group_id INTEGER NOT NULL, score INTEGER NOT NULL, best INTEGER NOT NULL, current INTEGER NOT NULL, "
      "claimed INTEGER NOT NULL, PRIMARY KEY (kind, period, uid))");
}

// Counts whole weeks since the first Monday and rounds down before it as well. One second before,
// `since` is -1 and the second form gives (-1 - 604800 + 1) / 604800 = -1, where a plain division
// would cut to 0 and make that week part of period 0.
std::int64_t WeeklyContests::PeriodAt(std::int64_t now) {
  const std::int64_t since = now - kFirstMonday;
  return since >= 0 ? since / kSecondsPerWeek : (since - kSecondsPerWeek + 1) / kSecondsPerWeek;
}

// Even periods hold the talent show and odd ones the win streak, so each contest comes back every
// second week.
WeeklyContests::Kind WeeklyContests::KindAt(std::int64_t now) {
  return PeriodAt(now) % 2 == 0 ? Kind::TalentShow : Kind::WinStreak;
}

// The inverse of `PeriodAt`: the first second of the period.
std::int64_t WeeklyContests::PeriodStart(std::int64_t period) { return kFirstMonday + period * kSecondsPerWeek; }

std::pair<int, int> WeeklyContests::YearWeek(std::int64_t period) {
  // The ISO week is the one that holds its Thursday.
  const std::time_t thursday = PeriodStart(period) + 3 * kSecondsPerDay;
  std::tm parts{};
  gmtime_r(&thursday, &parts);
  // Counts the Thursdays of the year so far. Period 0 has its Thursday on 8 January 1970, day 7 of
  // the year counted from 0, so 7 / 7 + 1 gives week 2. The Monday of 30 December 2024 has its
  // Thursday on 2 January and so gives 2025, week 1.
  return {parts.tm_year + 1900, parts.tm_yday / 7 + 1};
}

// The week is compared first, so the profile is not fetched while the other contest runs.
bool WeeklyContests::IsOpen(std::int64_t uid, Kind kind, std::int64_t now) {
  return KindAt(now) == kind && profileOf(uid).level >= startLevel(kind);
}

// Works out a rival's score at a moment without storing anything. Pace, skill and the result of
// every numbered game are fixed by draws, and time only decides how many of the games have been
// played, so two calls for the same moment agree.
int WeeklyContests::RivalScore(Kind kind, std::int64_t period, int group, int slot, std::int64_t now) {
  // Before the week nothing has been played; after it the count stands still, which keeps the
  // final score fixed.
  const std::int64_t played = std::clamp<std::int64_t>(now - PeriodStart(period), 0, kSecondsPerWeek);
  // Paces run from a few results a week to a result every couple of hours; skill from half the levels won up.
  const int pace = 8 + static_cast<int>(Draw(kind, period, group, slot, 3) % (kMostRivalGames - 8));
  // Between 50 and 89 wins in a hundred games.
  const int skill = 50 + static_cast<int>(Draw(kind, period, group, slot, 4) % 40);
  // The games are spread evenly over the week and rounded down: at a pace of 56, half a week gives
  // 28. The pace lies between 8 and 119.
  const int games = static_cast<int>(played * pace / kSecondsPerWeek);
  const auto won = [&](int game) {
    return static_cast<int>(Draw(kind, period, group, slot, 100 + game) % 100) < skill;
  };
  int score = 0;
  if (kind == Kind::TalentShow) {
    for (int game = 0; game < games; ++game) {
      if (!won(game)) continue;
      const int draw = static_cast<int>(Draw(kind, period, group, slot, 1000 + game) % 10);
      // Of the ten possible draws, 0 to 5 give one cup, 6 to 8 give three and 9 gives five.
      score += draw < 6 ? 1 : draw < 9 ? 3 : 5;
    }
  } else {
    // Walks back from the latest game to the last loss, as a streak is what has been won since
    // then: win, win, loss, win, win scores 2. The score can therefore fall back to 0 during the
    // week, as an account's does.
    for (int game = games - 1; game >= 0 && won(game); --game) ++score;
  }
  return score;
}

std::optional<WeeklyContests::Entry> WeeklyContests::Find(Kind kind, std::int64_t period, std::int64_t uid) {
  const auto rows = database.Run(
      "SELECT period, group_id, score, best, current, claimed FROM contest_entries WHERE kind = ? AND period = ? AND "
      "uid = ?",
      {static_cast<std::int64_t>(kind), period, uid});
  if (rows.empty()) return std::nullopt;
  const Database::Row& row = rows[0];
  // The database gives text, so each column is converted here. The indexes follow the order of the
  // SELECT above and have to change with it.
  return Entry{.period = std::stoll(row[0]),
               .group = std::stoi(row[1]),
               .score = std::stoi(row[2]),
               .best = std::stoi(row[3]),
               .current = std::stoi(row[4]),
               .claimed = row[5] != "0"};
}

// Gives the account's entry and makes one if there is none. An account that is already in keeps
// its group, since the early return skips the count.
WeeklyContests::Entry WeeklyContests::Enter(Kind kind, std::int64_t period, std::int64_t uid) {
  if (const auto entry = Find(kind, period, uid)) return *entry;
  const auto count = database.Run("SELECT COUNT(*) FROM contest_entries WHERE kind = ? AND period = ?",
                                  {static_cast<std::int64_t>(kind), period});
  // Accounts share a group with rivals: a few accounts a group, so that rivals fill most of it.
  constexpr int kAccountsPerGroup = 5;
  // The count is taken before the new row is stored, so entries 1 to 5 find 0 to 4 others and get
  // group 1, and the sixth finds 5 and gets group 2.
  const Entry entry{.period = period, .group = 1 + std::stoi(count.at(0).at(0)) / kAccountsPerGroup};
  Store(kind, uid, entry);
  return entry;
}

// Writes the whole row, so the caller must pass a full entry, such as one from `Find` or `Enter`
// with its changes made. `claimed` is stored as 0 or 1, which is what `Find` compares with.
void WeeklyContests::Store(Kind kind, std::int64_t uid, const Entry& entry) {
  database.Run(
      "INSERT OR REPLACE INTO contest_entries (kind, period, uid, group_id, score, best, current, claimed) VALUES "
      "(?, ?, ?, ?, ?, ?, ?, ?)",
      {static_cast<std::int64_t>(kind), entry.period, uid, std::int64_t{entry.group}, std::int64_t{entry.score},
       std::int64_t{entry.best}, std::int64_t{entry.current}, std::int64_t{entry.claimed ? 1 : 0}});
}

// Builds the full ranking of one group: its accounts with their stored scores, then rivals until
// the group is full, sorted by score. The place in the result is the rank, so the functions that
// build replies depend on this order.
std::vector<WeeklyContests::Row> WeeklyContests::Ranked(Kind kind, std::int64_t period, int group, std::int64_t now) {
  std::vector<Row> rows;
  // Name, season pass and guild are asked for at each call and are not kept in the entry, so an
  // old ranking shows them as they are now.
  for (const Database::Row& member :
       database.Run("SELECT uid, score FROM contest_entries WHERE kind = ? AND period = ? AND group_id = ? ORDER BY "
                    "rowid",
                    {static_cast<std::int64_t>(kind), period, std::int64_t{group}})) {
    const std::int64_t uid = std::stoll(member[0]);
    const Profile profile = profileOf(uid);
    rows.push_back({.uid = uid,
                    .nickname = profile.nickname,
                    .seasonPass = profile.seasonPass,
                    .score = std::stoi(member[1]),
                    .guild = guildOf ? guildOf(uid) : GlobalRanking::Guild{}});
  }
  // An ended week is ranked as of its end, however late the request comes.
  const std::int64_t at = std::min(now, PeriodEnd(period));
  // Rivals take slots from 0 up, so one more account in the group drops the rival with the highest
  // slot and leaves the others as they were.
  for (int slot = 0; static_cast<int>(rows.size()) < kGroupSize; ++slot)
    rows.push_back({.uid = RivalUid(period, group, slot),
                    .nickname = RivalName(kind, period, group, slot),
                    .seasonPass = Draw(kind, period, group, slot, 5) % 5 == 0,
                    .score = RivalScore(kind, period, group, slot, at)});
  // Ties go to accounts, and among them to the earlier entry.
  std::ranges::stable_sort(rows, [](const Row& a, const Row& b) { return a.score > b.score; });
  return rows;
}

// The rank counts from 1, and 0 means not in the list. Equal scores still get different ranks, as
// the place in the list decides.
int WeeklyContests::RankOf(const std::vector<Row>& rows, std::int64_t uid) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].uid == uid) return static_cast<int>(i) + 1;
  return 0;
}

std::optional<WeeklyContests::Entry> WeeklyContests::Unclaimed(Kind kind, std::int64_t uid, std::int64_t now) {
  // The result of the contest's last week waits for its claim until the contest's next week has ended too; an older
  // one that was never claimed is retired.
  std::int64_t latest = PeriodAt(now) - 1;
  // The latest ended week belongs to one of the two contests; for the other, its last one is a
  // week further back. In period 101, a win streak week, the talent show's last week is 100 and
  // the win streak's is 99.
  if (KindAt(PeriodStart(latest)) != kind) --latest;
  // This also runs on behalf of requests that only ask for the state, so a login can write to the
  // table.
  database.Run("UPDATE contest_entries SET claimed = 1 WHERE kind = ? AND uid = ? AND claimed = 0 AND period < ?",
               {static_cast<std::int64_t>(kind), uid, latest});
  const auto entry = Find(kind, latest, uid);
  if (!entry || entry->claimed) return std::nullopt;
  return entry;
}

// Finds the requester's own entry for the week that a request names, or nothing when any part of
// the name disagrees. The lookup goes by `uid`, so a request reaches no group but the account's
// own.
std::optional<WeeklyContests::Entry> WeeklyContests::Named(Kind kind, std::int64_t uid, const JsonReader& body,
                                                           const char* idKey) {
  // The period is named by its id; the year and week must agree with it. A request that names none names nothing.
  const std::int64_t period = IntOr(body, idKey);
  if (period < 0) return std::nullopt;
  const auto [year, week] = YearWeek(period);
  if (IntOr(body, "year") != year || IntOr(body, "week_number") != week) return std::nullopt;
  auto entry = Find(kind, period, uid);
  // The group may be left out of the request, but if it is there it must be the entry's.
  if (entry && body.Find("group_id") && IntOr(body, "group_id") != entry->group) return std::nullopt;
  return entry;
}

// Turns a ranking into the rows that the ranking requests, final lists and streak replies carry.
// The order of `rows` sets the ranks, so they must come from `Ranked`.
Json WeeklyContests::RankingRows(Kind kind, const std::vector<Row>& rows, std::int64_t period, int group) const {
  const auto [year, week] = YearWeek(period);
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    // A guild id of 0 means no guild, and then the logo and the name are blanked as well.
    Json item = {{"uid", row.uid},
                 {"is_season_pass", row.seasonPass},
                 {"nickname", row.nickname},
                 {"rank", static_cast<int>(i) + 1},
                 {"score", row.score},
                 {"guild_logo", row.guild.id != 0 ? row.guild.logo : 0},
                 {"guild_name", row.guild.id != 0 ? row.guild.name : ""},
                 {"guild_id", row.guild.id},
                 {"user_count", 0},
                 {"max_count", 0},
                 {"year", year},
                 {"week_number", week},
                 {"group_id", group}};
    if (kind == Kind::WinStreak) item["win_streak_id"] = period;
    list.push_back(std::move(item));
  }
  return list;
}

// The talent show's rows for the login reply. They differ from `RankingRows` in form: the season
// pass is 1 or 0 here and true or false there, and the period is named "show_id".
Json WeeklyContests::TalentUserRows(const std::vector<Row>& rows, std::int64_t period, int group) const {
  const auto [year, week] = YearWeek(period);
  Json list = Json::array();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    list.push_back({{"year", year},
                    {"week_number", week},
                    {"show_id", period},
                    {"group_id", group},
                    {"nickname", row.nickname},
                    {"is_season_pass", row.seasonPass ? 1 : 0},
                    {"rank", static_cast<int>(i) + 1},
                    {"uid", row.uid},
                    {"score", row.score},
                    {"guild_logo", row.guild.id != 0 ? row.guild.logo : 0},
                    {"guild_name", row.guild.id != 0 ? row.guild.name : ""},
                    {"guild_id", row.guild.id}});
  }
  return list;
}

// The score goes out as "cup"; for the streak contest below the same field is "point_win_streak".
Json WeeklyContests::ShowRecord(std::int64_t uid, const Entry& entry) const {
  const auto [year, week] = YearWeek(entry.period);
  return {
      {"uid", uid},        {"year", year}, {"week_number", week}, {"show_id", entry.period}, {"group_id", entry.group},
      {"cup", entry.score}};
}

Json WeeklyContests::StreakRecord(std::int64_t uid, const Entry& entry) const {
  const auto [year, week] = YearWeek(entry.period);
  return {{"uid", uid},
          {"year", year},
          {"week_number", week},
          {"win_streak_id", entry.period},
          {"group_id", entry.group},
          {"point_win_streak", entry.score},
          {"best_win_streak", entry.best},
          {"curr_win_streak", entry.current}};
}

// Adds the state of both contests to a login reply. "current_user_talent_show" is there at every
// login, with rank 0 when there is no entry, while "current_user_win_streak" is added only when
// there is a result to claim or an entry in the running week.
void WeeklyContests::AddLoginStates(std::int64_t uid, std::int64_t now, Json& reply) {
  const std::int64_t period = PeriodAt(now);
  reply["open_talent_show"] = IsOpen(uid, Kind::TalentShow, now);
  reply["open_win_streak"] = IsOpen(uid, Kind::WinStreak, now);

  Json talent = {{"start_timestamp", PeriodStart(period)},
                 {"expire_timestamp", PeriodEnd(period)},
                 {"remain_time", PeriodEnd(period) - now},
                 {"my_ranking", 0}};
  // In the other contest's week there can be no running show, so the lookup is skipped.
  if (KindAt(now) == Kind::TalentShow)
    if (const auto entry = Find(Kind::TalentShow, period, uid)) {
      talent["user_talent_show"] = ShowRecord(uid, *entry);
      talent["my_ranking"] = RankOf(Ranked(Kind::TalentShow, period, entry->group, now), uid);
    }
  if (const auto ended = Unclaimed(Kind::TalentShow, uid, now)) {
    if (IsSettled(ended->period, now)) {
      talent["not_reward_ranking_list"] =
          TalentUserRows(Ranked(Kind::TalentShow, ended->period, ended->group, now), ended->period, ended->group);
    } else if (!talent.contains("user_talent_show")) {
      // Until its ranking is set the show comes as it ended, and the game asks for the ranking once it is.
      talent["user_talent_show"] = ShowRecord(uid, *ended);
      // These overwrite the running week's times set above, so that the record and its dates
      // belong to the same show.
      talent["my_ranking"] = RankOf(Ranked(Kind::TalentShow, ended->period, ended->group, now), uid);
      talent["start_timestamp"] = PeriodStart(ended->period);
      talent["expire_timestamp"] = PeriodEnd(ended->period);
      talent["remain_time"] = 0;
    }
  }
  reply["current_user_talent_show"] = std::move(talent);

  // A result to claim comes first; the running week's streak shows once it is claimed.
  if (const auto ended = Unclaimed(Kind::WinStreak, uid, now)) {
    const auto rows = Ranked(Kind::WinStreak, ended->period, ended->group, now);
    reply["current_user_win_streak"] = {
        {"user_win_streak", StreakRecord(uid, *ended)},
        {"start_timestamp", PeriodStart(ended->period)},
        {"expire_timestamp", PeriodEnd(ended->period)},
        {"remain_time", 0},
        {"my_group_ranking", RankOf(rows, uid)},
        {"not_reward_ranking_list", IsSettled(ended->period, now)
                                        ? RankingRows(Kind::WinStreak, rows, ended->period, ended->group)
                                        : Json::array()}};
  } else if (KindAt(now) == Kind::WinStreak) {
    // An account that has not entered yet gets no record; the open flag above still tells the game
    // that the contest runs.
    if (const auto entry = Find(Kind::WinStreak, period, uid))
      reply["current_user_win_streak"] = {
          {"user_win_streak", StreakRecord(uid, *entry)},
          {"start_timestamp", PeriodStart(period)},
          {"expire_timestamp", PeriodEnd(period)},
          {"remain_time", PeriodEnd(period) - now},
          {"my_group_ranking", RankOf(Ranked(Kind::WinStreak, period, entry->group, now), uid)}};
  }
}

// Adds cups to the account's entry in the running show and answers with its new place.
Json WeeklyContests::AddCups(std::int64_t uid, int cups, std::int64_t now) {
  const std::int64_t period = PeriodAt(now);
  Json info = {{"is_first", false},
               {"expire_timestamp", PeriodEnd(period)},
               {"start_timestamp", PeriodStart(period)},
               {"my_ranking", 0}};
  // With no cups to add, or the show closed to this account, the reply holds only the week's times
  // and no "user_talent_show", and nobody is entered.
  if (cups <= 0 || !IsOpen(uid, Kind::TalentShow, now)) return info;
  // Has to be asked before `Enter`, which makes the entry and would hide that it is new.
  const bool isFirst = !Find(Kind::TalentShow, period, uid);
  Entry entry = Enter(Kind::TalentShow, period, uid);
  entry.score += cups;
  Store(Kind::TalentShow, uid, entry);
  info["is_first"] = isFirst;
  info["user_talent_show"] = ShowRecord(uid, entry);
  // Follows `Store`, because `Ranked` reads the scores from the database and would otherwise rank
  // the old one.
  info["my_ranking"] = RankOf(Ranked(Kind::TalentShow, period, entry.group, now), uid);
  return info;
}

Json WeeklyContests::GroupRanking(Kind kind, std::int64_t uid, const JsonReader& body, const char* idKey,
                                  std::int64_t now, const char* rankKey, const char* listKey) {
  // A missing id becomes 0 so that the times below have a period to go by. `Named` reads the id
  // again by itself and finds no entry for a missing one, so the list then stays empty and the
  // remaining time is 0.
  const std::int64_t period = std::max<std::int64_t>(0, IntOr(body, idKey));
  Json info = {{rankKey, 0},
               {listKey, Json::array()},
               {"expire_timestamp", PeriodEnd(period)},
               {"remain_time", std::max<std::int64_t>(0, PeriodEnd(period) - now)}};
  // Serves running and ended weeks alike, unlike `FinalRows`, which waits for the ranking to be
  // set.
  if (const auto entry = Named(kind, uid, body, idKey)) {
    const auto rows = Ranked(kind, period, entry->group, now);
    info[rankKey] = RankOf(rows, uid);
    info[listKey] = RankingRows(kind, rows, period, entry->group);
  }
  return info;
}

Json WeeklyContests::FinalRows(Kind kind, std::int64_t uid, const JsonReader& body, const char* idKey,
                               std::int64_t now) {
  const auto entry = Named(kind, uid, body, idKey);
  // The final ranking exists once the period is over and its ranking is set.
  if (!entry || !IsSettled(entry->period, now)) return Json::array();
  return RankingRows(kind, Ranked(kind, entry->period, entry->group, now), entry->period, entry->group);
}

Json WeeklyContests::Claim(Kind kind, std::int64_t uid, const JsonReader& body, const char* idKey, std::int64_t now) {
  auto entry = Named(kind, uid, body, idKey);
  // An unknown entry, a ranking that is not set yet and a result claimed before all get the same
  // answer, and none of them changes the table.
  if (!entry || !IsSettled(entry->period, now) || entry->claimed) return {{"is_reward", 0}};
  entry->claimed = true;
  // Stored before the answer is made, so a repeated request finds the entry claimed and gets 0.
  Store(kind, uid, *entry);
  // Every claim retires its result; only a rank with a reward row is paid.
  const int rank = RankOf(Ranked(kind, entry->period, entry->group, now), uid);
  // The whole chain is the condition of the choice between 1 and 0. Without a `paysRank` function
  // no rank is paid.
  return {{"is_reward", rank >= 1 && paysRank && paysRank(kind, rank) ? 1 : 0}};
}

Json WeeklyContests::TalentRanking(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return {
      {"talentRankingInfo", GroupRanking(Kind::TalentShow, uid, body, "show_id", now, "my_ranking", "ranking_list")}};
}

Json WeeklyContests::TalentRewardUsers(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return {{"ranking_list", FinalRows(Kind::TalentShow, uid, body, "show_id", now)}};
}

Json WeeklyContests::TalentClaim(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return Claim(Kind::TalentShow, uid, body, "show_id", now);
}

// Takes the result of one level for the running win streak week and answers with the account's
// streak and place, unless an ended week still waits for its claim.
Json WeeklyContests::StreakResult(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  // Anything other than 1 counts as a loss, a missing value included.
  const bool isClear = IntOr(body, "is_clear") == 1;
  const std::int64_t period = PeriodAt(now);
  // An ended week's result comes first: the reply carries its final ranking until it is claimed.
  if (const auto ended = Unclaimed(Kind::WinStreak, uid, now)) {
    const auto rows = Ranked(Kind::WinStreak, ended->period, ended->group, now);
    // This reply ends the call before `Enter`, so the running week's entry stays as it was.
    return {{"is_first", false},
            {"user_win_streak", StreakRecord(uid, *ended)},
            {"not_reward_ranking_list", IsSettled(ended->period, now)
                                            ? RankingRows(Kind::WinStreak, rows, ended->period, ended->group)
                                            : Json::array()},
            {"remain_time", 0},
            {"expire_timestamp", PeriodEnd(ended->period)},
            {"start_timestamp", PeriodStart(ended->period)},
            {"my_group_ranking", RankOf(rows, uid)}};
  }
  Json reply = {{"is_first", false},
                {"not_reward_ranking_list", Json::array()},
                {"remain_time", PeriodEnd(period) - now},
                {"expire_timestamp", PeriodEnd(period)},
                {"start_timestamp", PeriodStart(period)},
                {"my_group_ranking", 0}};
  if (!IsOpen(uid, Kind::WinStreak, now)) return reply;
  const bool isFirst = !Find(Kind::WinStreak, period, uid);
  // A loss before the first win enters nobody.
  if (isFirst && !isClear) return reply;
  Entry entry = Enter(Kind::WinStreak, period, uid);
  // For win, win, loss, win, `current` goes 1, 2, 0, 1 and `best` goes 1, 2, 2, 2. The score
  // follows `current`, so the ranking goes by the streak that stands now and not by the best one.
  entry.current = isClear ? entry.current + 1 : 0;
  entry.best = std::max(entry.best, entry.current);
  entry.score = entry.current;
  Store(Kind::WinStreak, uid, entry);
  reply["is_first"] = isFirst;
  reply["user_win_streak"] = StreakRecord(uid, entry);
  reply["my_group_ranking"] = RankOf(Ranked(Kind::WinStreak, period, entry.group, now), uid);
  return reply;
}

// The talent show's counterpart is `TalentRanking`. The work is shared in `GroupRanking`, and only
// the names that the game uses for the id, the rank and the list differ.
Json WeeklyContests::StreakRanking(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return {{"winStreakRankingInfo",
           GroupRanking(Kind::WinStreak, uid, body, "win_streak_id", now, "my_group_ranking", "group_ranking_list")}};
}

Json WeeklyContests::StreakRewardUsers(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return {{"group_ranking_list", FinalRows(Kind::WinStreak, uid, body, "win_streak_id", now)}};
}

// The period's id comes as "win_streak_id" here and as "show_id" for the talent show; the rules of
// the claim are the same.
Json WeeklyContests::StreakClaim(std::int64_t uid, const JsonReader& body, std::int64_t now) {
  return Claim(Kind::WinStreak, uid, body, "win_streak_id", now);
}

}  // namespace Backend
