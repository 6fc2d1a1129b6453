/*
 * Runs the timed league: it cuts the design data's window into seasons, seats players in groups
 * and ranks each group by tiaras. Enter writes a player's row, RoundEnd adds to it while the
 * season runs, and Claim closes it once the season has ended. Only these rows are stored; Group
 * works out the standings on each read and fills empty seats with rivals computed from season,
 * group, seat and elapsed hours. Season ids link the calls and resolve only against the window
 * that the design tables currently name.
 */
#include "Backend/game/League.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <nlohmann/json.hpp>

#include "Platform/core/DateTime.h"

namespace Backend {

using Platform::Json;

namespace {

constexpr std::int64_t kSecondsPerHour = 60 * 60;
constexpr std::int64_t kSeasonSeconds = League::kSeasonDays * 24 * kSecondsPerHour;
// A season id is the window's id times this plus the season's number: number 12 of window 3 is
// 3012, and SeasonById divides it back. Numbers run from 1 to 999, because 1000 would read as the
// next window.
constexpr int kSeasonsPerWindow = 1000;
constexpr int kDefaultGroupSize = 20;
constexpr std::uint64_t kRivalSeed = 0x1EA6'0E00'7135ULL;
/// The most tiaras a round pays (a super hard one).
constexpr int kMaxRoundTiaras = 5;

constexpr std::array kFirstParts = {"Aster", "Bramble", "Clover",  "Dusky",  "Elder", "Fern",   "Glimmer", "Hazel",
                                    "Iris",  "Juniper", "Kestrel", "Linden", "Moss",  "Nettle", "Opal",    "Poppy"};
constexpr std::array kLastParts = {"Fox",  "Owl",  "Hare", "Swan", "Mole", "Lynx", "Crane", "Stoat",
                                   "Newt", "Dove", "Moth", "Yak",  "Seal", "Pika", "Ibis",  "Kite"};

std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E37'79B9'7F4A'7C15ULL;
  value = (value ^ (value >> 30)) * 0xBF58'476D'1CE4'E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D0'49BB'1331'11EBULL;
  return value ^ (value >> 31);
}

// Each field has its own bits: `which` must stay below 16, the seat below 4096 and the group below
// 65536, or two rivals could share draws. Numbers 1 and 2 set the tiaras, 4 and 5 the name, and 6
// the pass.
std::uint64_t Draw(int seasonId, int group, int seat, int which) {
  return Mix(kRivalSeed ^ (static_cast<std::uint64_t>(seasonId) << 32) ^ (static_cast<std::uint64_t>(group) << 16) ^
             (static_cast<std::uint64_t>(seat) << 4) ^ static_cast<std::uint64_t>(which));
}

std::int64_t IntOf(const Json& record, const char* key, std::int64_t fallback = 0) {
  const auto value = record.find(key);
  return value != record.end() && value->is_number_integer() ? value->get<std::int64_t>() : fallback;
}

/// A design table's wall-clock text, read as if it were UTC.
std::optional<std::int64_t> WallClock(const Json& record, const char* key) {
  const auto value = record.find(key);
  if (value == record.end() || !value->is_string()) return std::nullopt;
  const std::optional<Platform::DateTime> time = Platform::DateTime::Parse(value->get<std::string>());
  if (!time) return std::nullopt;
  return time->ToUnixSeconds();
}

// The inverse of WallClock. gmtime_r keeps the machine's time zone out, so a caller that wants
// another zone adds the offset first, as SeasonInfo does; 86400 gives 1970-01-02T00:00:00.
std::string WallClockText(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  return text;
}

}  // namespace

League::League(Database& database, std::function<Json(const std::string&)> rows,
               std::function<std::string(std::int64_t)> nicknameOf,
               std::function<GlobalRanking::Guild(std::int64_t)> guildOf)
    : database(database), rows(std::move(rows)), nicknameOf(std::move(nicknameOf)), guildOf(std::move(guildOf)) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS league_members (season INTEGER, uid INTEGER, group_id INTEGER, seat INTEGER, "
      "tiara INTEGER, level INTEGER, claimed INTEGER, PRIMARY KEY (season, uid))");
}

// The first mobile_version row names the window by league_id, where 0 or a missing value means
// that there is no league. Every season lookup goes through here, so without a valid window no
// season exists.
std::optional<League::Window> League::WindowRow() const {
  const Json versions = rows("mobile_version");
  const std::int64_t leagueId = versions.is_array() && !versions.empty() ? IntOf(versions[0], "league_id") : 0;
  if (leagueId == 0) return std::nullopt;
  const Json table = rows("league");
  if (!table.is_array()) return std::nullopt;
  for (const Json& row : table) {
    if (IntOf(row, "id") != leagueId) continue;
    const auto start = WallClock(row, "start_datetime");
    const auto end = WallClock(row, "end_datetime");
    if (!start || !end || *end <= *start) return std::nullopt;
    // At most 100 seats, so that a seat number fits the two digits that rival uids leave for it;
    // 0, 1 or a missing size becomes the default of 20.
    const int size = static_cast<int>(std::clamp<std::int64_t>(IntOf(row, "league_max_user_count", 0), 0, 100));
    return Window{.id = static_cast<int>(leagueId),
                  .groupSize = size > 1 ? size : kDefaultGroupSize,
                  .seed = static_cast<int>(IntOf(row, "random_seed")),
                  .start = *start,
                  .end = *end};
  }
  return std::nullopt;
}

std::optional<League::Season> League::SeasonById(int id) const {
  const std::optional<Window> window = WindowRow();
  // An id of any window but the current one gives no season, whatever rows the table still holds.
  if (!window || id / kSeasonsPerWindow != window->id) return std::nullopt;
  const int number = id % kSeasonsPerWindow;
  if (number < 1) return std::nullopt;
  const std::int64_t start = window->start + static_cast<std::int64_t>(number - 1) * kSeasonSeconds;
  // A season that would start at or after the window's end does not exist; one that starts earlier
  // but would run past it is cut short by the min below.
  if (start >= window->end) return std::nullopt;
  return Season{.id = id,
                .seed = window->seed + number,
                .groupSize = window->groupSize,
                .start = start,
                .end = std::min(start + kSeasonSeconds, window->end)};
}

std::optional<League::Season> League::Running(std::int64_t now) const {
  const std::optional<Window> window = WindowRow();
  if (!window || now < window->start || now >= window->end) return std::nullopt;
  // Counts from 1: the window's first second lies in season 1, and the second at start +
  // kSeasonSeconds opens season 2, so a season's end belongs to the next one.
  const int number = static_cast<int>((now - window->start) / kSeasonSeconds) + 1;
  if (number >= kSeasonsPerWindow) return std::nullopt;
  return SeasonById(window->id * kSeasonsPerWindow + number);
}

std::optional<League::Membership> League::MembershipOf(std::int64_t uid, int seasonId) const {
  const auto found =
      database.Run("SELECT group_id, tiara, level, claimed FROM league_members WHERE season = ? AND uid = ?",
                   {std::int64_t{seasonId}, uid});
  if (found.empty()) return std::nullopt;
  return Membership{.group = std::stoi(found[0][0]),
                    .tiara = std::stoi(found[0][1]),
                    .level = std::stoi(found[0][2]),
                    .claimed = found[0][3] != "0"};
}

// Depends on its arguments alone and never falls as the hours grow, so a rival's total can be
// recomputed at each read instead of stored. At pace 50 after 48 hours it has 24 rounds; with mix
// 2 that is 24 * 3 / 2 = 36, plus 24 / 10 * 2 = 4, so 40 tiaras.
int League::RivalTiara(int seasonId, int group, int seat, std::int64_t hours) {
  // Rounds an hour from one every two days to two an hour, mostly normal ones.
  const std::int64_t pacePerHundredHours = 2 + static_cast<std::int64_t>(Draw(seasonId, group, seat, 1) % 120);
  const std::int64_t rounds = pacePerHundredHours * std::max<std::int64_t>(hours, 0) / 100;
  const std::int64_t mix = 1 + static_cast<std::int64_t>(Draw(seasonId, group, seat, 2) % 3);
  return static_cast<int>(std::min<std::int64_t>(rounds * (1 + mix) / 2 + rounds / 10 * 2, 100000));
}

// Gives the group's standings best first, and RankOf and Rows read ranks from that order. Players'
// tiaras are the stored ones whatever `at` is, while the rivals' follow it.
std::vector<League::Member> League::Group(const Season& season, int group, std::int64_t at) const {
  std::vector<Member> members;
  std::vector<int> seats;
  for (const Database::Row& row : database.Run(
           "SELECT uid, seat, tiara, level FROM league_members WHERE season = ? AND group_id = ? ORDER BY seat",
           {std::int64_t{season.id}, std::int64_t{group}})) {
    Member member{.uid = std::stoll(row[0]), .tiara = std::stoi(row[2]), .level = std::stoi(row[3])};
    member.nickname = nicknameOf ? nicknameOf(member.uid) : std::string();
    if (guildOf) member.guild = guildOf(member.uid);
    seats.push_back(std::stoi(row[1]));
    members.push_back(std::move(member));
  }
  // Rivals stop at the season's end, so later reads see their final totals. Whole hours make them
  // move at most once an hour, and RivalTiara takes a negative count as 0.
  const std::int64_t hours = (std::min(at, season.end) - season.start) / kSecondsPerHour;
  for (int seat = 0; seat < season.groupSize; ++seat) {
    // A rival takes only a seat that no player holds, so a player who enters replaces the rival of
    // that seat and the others keep their names and tiaras.
    if (std::ranges::find(seats, seat) != seats.end()) continue;
    if (static_cast<int>(members.size()) >= season.groupSize) break;
    // Season number, group and seat each get their own digits: season 3012, group 2, seat 7 gives
    // kFirstRivalUid + 1200207. Groups up to 999 keep the uids of two seasons apart.
    members.push_back(
        {.uid = kFirstRivalUid + static_cast<std::int64_t>(season.id % kSeasonsPerWindow) * 100000 + group * 100 + seat,
         .nickname = std::string(kFirstParts[Draw(season.id, group, seat, 4) % kFirstParts.size()]) +
                     kLastParts[Draw(season.id, group, seat, 5) % kLastParts.size()],
         .tiara = RivalTiara(season.id, group, seat, hours),
         .seasonPass = Draw(season.id, group, seat, 6) % 5 == 0 ? 1 : 0});
  }
  // Players before rivals on a tie, and earlier seats first.
  std::ranges::stable_sort(members, [](const Member& a, const Member& b) { return a.tiara > b.tiara; });
  return members;
}

int League::RankOf(const std::vector<Member>& members, std::int64_t uid) const {
  for (std::size_t i = 0; i < members.size(); ++i)
    if (members[i].uid == uid) return static_cast<int>(i) + 1;
  return 0;
}

Json League::Rows(const std::vector<Member>& members, int seasonId, int group) const {
  Json list = Json::array();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const Member& member = members[i];
    list.push_back({{"uid", member.uid},
                    {"is_season_pass", member.seasonPass != 0},
                    {"nickname", member.nickname},
                    {"rank", static_cast<int>(i) + 1},
                    {"score", member.tiara},
                    {"guild_logo", member.guild.id != 0 ? member.guild.logo : 0},
                    {"guild_name", member.guild.id != 0 ? member.guild.name : ""},
                    {"guild_id", member.guild.id},
                    {"league_id", seasonId},
                    {"group_id", group},
                    {"user_count", 0},
                    {"max_count", 0}});
  }
  return list;
}

Json League::SeasonInfo(const Season& season, std::int64_t utcOffset) const {
  return {{"id", season.id},
          {"max_level", 0},
          {"league_max_user_count", season.groupSize},
          {"random_seed", season.seed},
          {"start_datetime", WallClockText(season.start + utcOffset)},
          {"end_datetime", WallClockText(season.end + utcOffset)}};
}

Json League::Enter(std::int64_t uid, std::int64_t now, std::int64_t utcOffset) {
  const std::optional<Season> season = Running(now);
  if (!season) return {{"my_ranking", 0}};
  if (!MembershipOf(uid, season->id)) {
    // Groups fill in the order players enter; each player takes the next free seat.
    const auto counted =
        database.Run("SELECT COUNT(*) FROM league_members WHERE season = ?", {std::int64_t{season->id}});
    // The number already entered is the next free place: with 43 entered and groups of 20, the
    // group is 1 + 43 / 20 = 3 and the seat 43 % 20 = 3. This counts on the season's rows staying
    // in the table.
    const int entered = counted.empty() ? 0 : std::stoi(counted[0][0]);
    const int group = 1 + entered / season->groupSize;
    const int seat = entered % season->groupSize;
    database.Run(
        "INSERT INTO league_members (season, uid, group_id, seat, tiara, level, claimed) VALUES (?, ?, ?, ?, "
        "0, 1, 0)",
        {std::int64_t{season->id}, uid, std::int64_t{group}, std::int64_t{seat}});
  }
  // The row exists by now, found or just inserted, so the optional holds a value.
  const Membership member = *MembershipOf(uid, season->id);
  const int rank = RankOf(Group(*season, member.group, now), uid);
  return {{"league_info", SeasonInfo(*season, utcOffset)},
          {"user_league",
           {{"league_id", season->id},
            {"group_id", member.group},
            {"rank", rank},
            {"uid", uid},
            {"nickname", nicknameOf ? nicknameOf(uid) : ""},
            {"level", member.level},
            {"tiara", member.tiara}}},
          {"my_ranking", rank}};
}

bool League::IsEntered(std::int64_t uid, std::int64_t now) const {
  const std::optional<Season> season = Running(now);
  return season && MembershipOf(uid, season->id);
}

Json League::Ranking(std::int64_t uid, std::int64_t now) const {
  const std::optional<Season> season = Running(now);
  const std::optional<Membership> member = season ? MembershipOf(uid, season->id) : std::nullopt;
  if (!member) return {{"league_ranking_info", {{"my_ranking", 0}, {"ranking_list", Json::array()}}}};
  const std::vector<Member> group = Group(*season, member->group, now);
  return {{"league_ranking_info",
           {{"my_ranking", RankOf(group, uid)}, {"ranking_list", Rows(group, season->id, member->group)}}}};
}

Json League::FinalList(std::int64_t uid, int leagueId, std::int64_t now) const {
  const std::optional<Season> season = SeasonById(leagueId);
  const std::optional<Membership> member = season ? MembershipOf(uid, season->id) : std::nullopt;
  // Empty until the season is over; after that the standings are taken at its end, the same moment
  // that Claim ranks by.
  if (!member || now < season->end) return {{"ranking_list", Json::array()}};
  return {{"ranking_list", Rows(Group(*season, member->group, season->end), season->id, member->group)}};
}

// Answers is_reward 1 at most once for a season. Unclaimed must run first: it marks older ended
// seasons as claimed, so that asking for one of them fails the `claimed` test below instead of
// paying.
Json League::Claim(std::int64_t uid, int leagueId, std::int64_t now) {
  Unclaimed(uid, now);  // retires the seasons older than the last
  const std::optional<Season> season = SeasonById(leagueId);
  const std::optional<Membership> member = season ? MembershipOf(uid, season->id) : std::nullopt;
  if (!member || member->claimed || now < season->end) return {{"is_reward", 0}};
  // Marked whatever the rank turns out to be, so a player outside the paid ranks has claimed too
  // and login stops listing the season.
  database.Run("UPDATE league_members SET claimed = 1 WHERE season = ? AND uid = ?", {std::int64_t{season->id}, uid});
  const int rank = RankOf(Group(*season, member->group, season->end), uid);
  // Each "League" row of the table stands for one paid rank: three such rows pay ranks 1 to 3, and
  // none pays nobody.
  int rewardRanks = 0;
  const Json rewards = rows("ranking_event_reward");
  if (rewards.is_array())
    for (const Json& row : rewards) {
      const auto type = row.find("event_type");
      if (type != row.end() && type->is_string() && type->get<std::string>() == "League") ++rewardRanks;
    }
  return {{"is_reward", rank >= 1 && rank <= rewardRanks ? 1 : 0}};
}

void League::RoundEnd(std::int64_t uid, int leagueId, int level, bool isClear, int tiaras, std::int64_t now) {
  const std::optional<Season> season = Running(now);
  if (!season || season->id != leagueId || !isClear) return;
  const std::optional<Membership> member = MembershipOf(uid, season->id);
  if (!member) return;
  const int added = std::clamp(tiaras, 0, kMaxRoundTiaras);
  // The round played is the player's league level, and a win moves it on. A report of an earlier level is a replay
  // and counts nothing; one of a later level means that the reports of the rounds between never arrived (played
  // offline, or dropped), and the device has moved on without them: it counts, and the level follows the device's.
  if (level < member->level) return;
  // With the stored level at 7, a win at 7 stores 8, a win at 9 stores 10, and one at 6 never gets
  // here. The same report sent twice counts once, as its level is behind by then.
  database.Run("UPDATE league_members SET tiara = tiara + ?, level = ? WHERE season = ? AND uid = ?",
               {std::int64_t{added}, std::int64_t{level} + 1, std::int64_t{season->id}, uid});
}

// Although const, this writes: it returns the newest ended season still unclaimed and marks the
// older ones. With 3014 running and 3013 and 3011 unclaimed, it returns 3013 and retires 3011.
std::optional<League::Season> League::Unclaimed(std::int64_t uid, std::int64_t now) const {
  std::optional<Season> newest;
  for (const Database::Row& row :
       database.Run("SELECT season FROM league_members WHERE uid = ? AND claimed = 0 ORDER BY season DESC", {uid})) {
    const std::optional<Season> season = SeasonById(std::stoi(row[0]));
    // The running season, and one whose window is no longer current, are passed over and stay
    // unclaimed.
    if (!season || now < season->end) continue;
    if (!newest) {
      newest = season;
      continue;
    }
    // Only the last ended season waits for its claim; an older one left unclaimed is retired and pays nothing.
    database.Run("UPDATE league_members SET claimed = 1 WHERE season = ? AND uid = ?", {std::int64_t{season->id}, uid});
  }
  return newest;
}

Json League::UserLeague(std::int64_t uid, std::int64_t now) const {
  const std::optional<Season> season = Running(now);
  const std::optional<Membership> member = season ? MembershipOf(uid, season->id) : std::nullopt;
  if (!member) return nullptr;
  return {{"league_id", season->id},
          {"group_id", member->group},
          {"rank", RankOf(Group(*season, member->group, now), uid)},
          {"uid", uid},
          {"nickname", nicknameOf ? nicknameOf(uid) : ""},
          {"level", member->level},
          {"tiara", member->tiara}};
}

// Joins two seasons in one reply: the player's standing in the running one, and the final list of
// the last ended one, which is present only while it waits for Claim.
Json League::LoginState(std::int64_t uid, std::int64_t now) const {
  Json state = {{"my_ranking", 0}};
  if (Json mine = UserLeague(uid, now); mine.is_object()) {
    state["my_ranking"] = mine["rank"];
    state["user_league"] = std::move(mine);
  }
  if (const std::optional<Season> ended = Unclaimed(uid, now)) {
    const Membership member = *MembershipOf(uid, ended->id);
    Json list = Rows(Group(*ended, member.group, ended->end), ended->id, member.group);
    // The login's rows carry the pass as a number, where the ranking lists carry it as a flag.
    for (Json& row : list) row["is_season_pass"] = row["is_season_pass"].get<bool>() ? 1 : 0;
    state["not_reward_ranking_list"] = std::move(list);
  }
  return state;
}

}  // namespace Backend
