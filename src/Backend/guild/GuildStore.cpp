/*
 * Keeps guilds, members, join requests, chat messages, answered requests and gifted lives in
 * SQLite tables, and turns their rows into the header's structs. The constructor creates the
 * tables, so the other methods can count on them. Between calls the object holds nothing but the
 * database reference, so what one method writes the next one reads back from the tables. Several
 * methods look first and write afterwards in separate statements, which holds together because a
 * single thread uses the store. Roles, capacity and permissions are not checked here; callers
 * decide those before they write.
 */
#include "Backend/guild/GuildStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace Backend {

using Platform::Json;

namespace {

// The order of these columns is a contract with ToGuild, which reads them by position; a column
// added in the middle shifts the fields after it. The two lists below are tied to ToMember and
// ToMessage in the same way.
constexpr const char* kGuildColumns =
    "guild_id, name, logo, type, minimum_level, score, comment, created_at, updated_at";
constexpr const char* kMemberColumns = "uid, nickname, role, level, assists, picture";
constexpr const char* kMessageColumns = "timestamp, uid, name, message_type, message, extra_param";

// Rows arrive as text. std::stoll throws on text that does not begin with a number, so such a
// column surfaces as an exception and not as 0.
int Int(const std::string& text) { return static_cast<int>(std::stoll(text)); }

}  // namespace

Json GuildStore::Message::ToJson() const {
  return {{"timestamp", timestamp}, {"uid", uid},      {"name", name},
          {"message_type", type},   {"message", text}, {"extra_param", extra}};
}

// IF NOT EXISTS keeps the data of an earlier run, but it also leaves an existing table as it is: a
// column added to these statements does not reach a database that already has the table.
GuildStore::GuildStore(Database& database) : database(database) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS guilds (guild_id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, "
      "logo INTEGER, type INTEGER, minimum_level INTEGER, score INTEGER, comment TEXT, created_at TEXT, "
      "updated_at TEXT)");
  // With uid alone as the primary key a player can be in one guild at a time, which is why GuildOf
  // needs no guild and gives at most one.
  database.Run(
      "CREATE TABLE IF NOT EXISTS guild_members (uid INTEGER PRIMARY KEY, guild_id INTEGER NOT NULL, nickname TEXT, "
      "role INTEGER, level INTEGER, assists INTEGER, picture INTEGER, joined INTEGER)");
  database.Run(
      "CREATE TABLE IF NOT EXISTS guild_requests (guild_id INTEGER, uid INTEGER, nickname TEXT, level INTEGER, "
      "asked INTEGER, PRIMARY KEY (guild_id, uid))");
  // The stamp doubles as the message's identity within its guild, so two messages of one guild
  // cannot share a millisecond; NextStamp picks stamps that keep to this.
  database.Run(
      "CREATE TABLE IF NOT EXISTS guild_messages (guild_id INTEGER, timestamp INTEGER, uid INTEGER, name TEXT, "
      "message_type INTEGER, message TEXT, extra_param TEXT, PRIMARY KEY (guild_id, timestamp))");
  database.Run(
      "CREATE TABLE IF NOT EXISTS guild_helps (guild_id INTEGER, request INTEGER, helper INTEGER, "
      "PRIMARY KEY (guild_id, request, helper))");
  // The row stays after the life is taken, with taken set to 1, so that the key still blocks a
  // second life from the same sender for the same request.
  database.Run(
      "CREATE TABLE IF NOT EXISTS guild_lives (receiver INTEGER, request INTEGER, sender INTEGER, nickname TEXT, "
      "taken INTEGER DEFAULT 0, PRIMARY KEY (receiver, request, sender))");
}

GuildStore::Guild GuildStore::ToGuild(const Database::Row& row) {
  return {.id = std::stoll(row[0]),
          .name = row[1],
          .logo = Int(row[2]),
          .type = Int(row[3]),
          .minimumLevel = Int(row[4]),
          .score = Int(row[5]),
          .comment = row[6],
          .createdAt = row[7],
          .updatedAt = row[8]};
}

GuildStore::Member GuildStore::ToMember(const Database::Row& row) {
  return {.uid = std::stoll(row[0]),
          .nickname = row[1],
          .role = Int(row[2]),
          .level = Int(row[3]),
          .assists = Int(row[4]),
          .picture = Int(row[5])};
}

GuildStore::Message GuildStore::ToMessage(const Database::Row& row) {
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object; it then becomes an empty object below, so one damaged row cannot stop a whole page
  // from loading.
  Json extra = Json::parse(row[5], nullptr, false);
  return {.timestamp = std::stoll(row[0]),
          .uid = std::stoll(row[1]),
          .name = row[2],
          .type = Int(row[3]),
          .text = row[4],
          .extra = extra.is_object() ? extra : Json::object()};
}

std::optional<GuildStore::Guild> GuildStore::Find(std::int64_t guild) const {
  const auto rows =
      database.Run(fmt::format("SELECT {} FROM guilds WHERE guild_id = ?", kGuildColumns).c_str(), {guild});
  if (rows.empty()) return std::nullopt;
  return ToGuild(rows.front());
}

// Matches without regard to case, while the table's UNIQUE compares exactly: "Foxes" is found for
// "FOXES", though the constraint alone would accept both. SQLite's own lower() folds ASCII letters
// only.
std::optional<GuildStore::Guild> GuildStore::FindByName(const std::string& name) const {
  const auto rows =
      database.Run(fmt::format("SELECT {} FROM guilds WHERE lower(name) = lower(?)", kGuildColumns).c_str(), {name});
  if (rows.empty()) return std::nullopt;
  return ToGuild(rows.front());
}

std::vector<GuildStore::Guild> GuildStore::All() const {
  std::vector<Guild> guilds;
  for (const auto& row : database.Run(fmt::format("SELECT {} FROM guilds ORDER BY guild_id", kGuildColumns).c_str()))
    guilds.push_back(ToGuild(row));
  return guilds;
}

// The id in `guild` is ignored, since the database assigns one. The founder's role is ignored too
// and set to leader, and the assists start at 0.
std::int64_t GuildStore::Create(const Guild& guild, const Member& founder) {
  database.Run(
      "INSERT INTO guilds (name, logo, type, minimum_level, score, comment, created_at, updated_at) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {guild.name, guild.logo, guild.type, guild.minimumLevel, guild.score, guild.comment, guild.createdAt,
       guild.updatedAt});
  // Has to run before AddMember: uid is the rowid of guild_members, so after that insert the same
  // query would give the founder's uid instead of the guild's id.
  const std::int64_t id = std::stoll(database.Run("SELECT last_insert_rowid()").front()[0]);
  AddMember(id, {.uid = founder.uid,
                 .nickname = founder.nickname,
                 .role = kLeader,
                 .level = founder.level,
                 .picture = founder.picture});
  return id;
}

// Name and creation time are not written, so changes to them in `guild` are dropped. The other
// fields are overwritten together; start from a guild that Find returned to keep the ones that
// should stay.
void GuildStore::Update(const Guild& guild) {
  database.Run(
      "UPDATE guilds SET logo = ?, type = ?, minimum_level = ?, score = ?, comment = ?, updated_at = ? "
      "WHERE guild_id = ?",
      {guild.logo, guild.type, guild.minimumLevel, guild.score, guild.comment, guild.updatedAt, guild.id});
}

// guild_lives is not in the list because it has no guild_id column; its rows belong to the
// receiver, so lives already sent can still be taken after the guild is gone.
void GuildStore::Delete(std::int64_t guild) {
  for (const char* table : {"guilds", "guild_members", "guild_requests", "guild_messages", "guild_helps"})
    database.Run(fmt::format("DELETE FROM {} WHERE guild_id = ?", table).c_str(), {guild});
}

std::vector<GuildStore::Member> GuildStore::Members(std::int64_t guild) const {
  std::vector<Member> members;
  for (const auto& row : database.Run(
           fmt::format("SELECT {} FROM guild_members WHERE guild_id = ? ORDER BY joined", kMemberColumns).c_str(),
           {guild}))
    members.push_back(ToMember(row));
  return members;
}

std::optional<GuildStore::Member> GuildStore::MemberOf(std::int64_t guild, std::int64_t uid) const {
  const auto rows = database.Run(
      fmt::format("SELECT {} FROM guild_members WHERE guild_id = ? AND uid = ?", kMemberColumns).c_str(), {guild, uid});
  if (rows.empty()) return std::nullopt;
  return ToMember(rows.front());
}

std::optional<std::int64_t> GuildStore::GuildOf(std::int64_t uid) const {
  const auto rows = database.Run("SELECT guild_id FROM guild_members WHERE uid = ?", {uid});
  if (rows.empty()) return std::nullopt;
  return std::stoll(rows.front()[0]);
}

// Takes the next place in the joining order from the highest number over all guilds: if that is 7,
// the new member gets 8, and the first member ever gets 1. Numbers within a guild may have gaps,
// but they still sort by arrival. A uid that is already in a guild violates the primary key, so it
// has to be removed there first.
void GuildStore::AddMember(std::int64_t guild, const Member& member) {
  const auto last = database.Run("SELECT COALESCE(MAX(joined), 0) FROM guild_members");
  database.Run(
      "INSERT INTO guild_members (uid, guild_id, nickname, role, level, assists, picture, joined) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {member.uid, guild, member.nickname, member.role, member.level, member.assists, member.picture,
       std::stoll(last.front()[0]) + 1});
  // Whoever joins a guild has no business with the others any more.
  database.Run("DELETE FROM guild_requests WHERE uid = ?", {member.uid});
}

// Removes the row and nothing else. Passing on the leader's role or deleting a guild left empty is
// up to the caller. A uid that is not in this guild changes nothing.
void GuildStore::RemoveMember(std::int64_t guild, std::int64_t uid) {
  database.Run("DELETE FROM guild_members WHERE guild_id = ? AND uid = ?", {guild, uid});
}

void GuildStore::SetRole(std::int64_t guild, std::int64_t uid, int role) {
  database.Run("UPDATE guild_members SET role = ? WHERE guild_id = ? AND uid = ?", {role, guild, uid});
}

void GuildStore::AddAssist(std::int64_t guild, std::int64_t uid) {
  database.Run("UPDATE guild_members SET assists = assists + 1 WHERE guild_id = ? AND uid = ?", {guild, uid});
}

bool GuildStore::HasRequest(std::int64_t guild, std::int64_t uid) const {
  return !database.Run("SELECT 1 FROM guild_requests WHERE guild_id = ? AND uid = ?", {guild, uid}).empty();
}

// Asking again is ignored by the key (guild_id, uid), so the first request keeps its place in the
// queue along with the nickname and level it was made with.
void GuildStore::AddRequest(std::int64_t guild, const Member& asking) {
  const auto last = database.Run("SELECT COALESCE(MAX(asked), 0) FROM guild_requests");
  database.Run("INSERT OR IGNORE INTO guild_requests (guild_id, uid, nickname, level, asked) VALUES (?, ?, ?, ?, ?)",
               {guild, asking.uid, asking.nickname, asking.level, std::stoll(last.front()[0]) + 1});
}

void GuildStore::RemoveRequest(std::int64_t guild, std::int64_t uid) {
  database.Run("DELETE FROM guild_requests WHERE guild_id = ? AND uid = ?", {guild, uid});
}

std::vector<std::int64_t> GuildStore::RequestsOf(std::int64_t uid) const {
  std::vector<std::int64_t> guilds;
  for (const auto& row : database.Run("SELECT guild_id FROM guild_requests WHERE uid = ? ORDER BY asked", {uid}))
    guilds.push_back(std::stoll(row[0]));
  return guilds;
}

std::vector<std::int64_t> GuildStore::Requests(std::int64_t guild) const {
  std::vector<std::int64_t> uids;
  for (const auto& row : database.Run("SELECT uid FROM guild_requests WHERE guild_id = ? ORDER BY asked", {guild}))
    uids.push_back(std::stoll(row[0]));
  return uids;
}

// Reads without reserving, so Store must follow before the next call or both get the same stamp.
// At time 1000 with the latest message at 900 it gives 1000; with the latest at 1000 it gives
// 1001, and with 1500, from a clock set back, 1501.
std::int64_t GuildStore::NextStamp(std::int64_t guild, std::int64_t nowMilliseconds) const {
  const auto rows = database.Run("SELECT COALESCE(MAX(timestamp), 0) FROM guild_messages WHERE guild_id = ?", {guild});
  return std::max<std::int64_t>(nowMilliseconds, std::stoll(rows.front()[0]) + 1);
}

// A plain INSERT: a stamp already used in the guild is a key violation and does not replace the
// older message.
void GuildStore::Store(std::int64_t guild, const Message& message) {
  database.Run(
      "INSERT INTO guild_messages (guild_id, timestamp, uid, name, message_type, message, extra_param) "
      "VALUES (?, ?, ?, ?, ?, ?, ?)",
      {guild, message.timestamp, message.uid, message.name, message.type, message.text, message.extra.dump()});
}

// `before` is exclusive, so passing the timestamp of the last message of one page gives the next
// page without repeating it. A page shorter than `count` means that the channel's beginning is
// reached.
std::vector<GuildStore::Message> GuildStore::Page(std::int64_t guild, std::int64_t before, int count) const {
  std::vector<Message> page;
  for (const auto& row : database.Run(fmt::format("SELECT {} FROM guild_messages WHERE guild_id = ? AND timestamp < ? "
                                                  "ORDER BY timestamp DESC LIMIT ?",
                                                  kMessageColumns)
                                          .c_str(),
                                      {guild, before, count}))
    page.push_back(ToMessage(row));
  return page;
}

std::optional<GuildStore::Message> GuildStore::FindMessage(std::int64_t guild, std::int64_t timestamp) const {
  const auto rows = database.Run(
      fmt::format("SELECT {} FROM guild_messages WHERE guild_id = ? AND timestamp = ?", kMessageColumns).c_str(),
      {guild, timestamp});
  if (rows.empty()) return std::nullopt;
  return ToMessage(rows.front());
}

// Replaces the whole object and merges nothing, so read the message first and pass its extra back
// with the change made. An unknown stamp changes no row.
void GuildStore::SetExtra(std::int64_t guild, std::int64_t timestamp, const Json& extra) {
  database.Run("UPDATE guild_messages SET extra_param = ? WHERE guild_id = ? AND timestamp = ?",
               {extra.dump(), guild, timestamp});
}

std::optional<GuildStore::Message> GuildStore::Latest(std::int64_t guild, std::int64_t uid, int type) const {
  const auto rows = database.Run(fmt::format("SELECT {} FROM guild_messages WHERE guild_id = ? AND uid = ? AND "
                                             "message_type = ? ORDER BY timestamp DESC LIMIT 1",
                                             kMessageColumns)
                                     .c_str(),
                                 {guild, uid, type});
  if (rows.empty()) return std::nullopt;
  return ToMessage(rows.front());
}

bool GuildStore::HasHelp(std::int64_t guild, std::int64_t request, std::int64_t helper) const {
  return !database
              .Run("SELECT 1 FROM guild_helps WHERE guild_id = ? AND request = ? AND helper = ?",
                   {guild, request, helper})
              .empty();
}

// The look-up comes first because the plain INSERT would violate the key on a repeat. The result
// lets a caller reward an answer exactly once.
bool GuildStore::AddHelp(std::int64_t guild, std::int64_t request, std::int64_t helper) {
  if (HasHelp(guild, request, helper)) return false;
  database.Run("INSERT INTO guild_helps (guild_id, request, helper) VALUES (?, ?, ?)", {guild, request, helper});
  return true;
}

// A repeat is ignored even when the first life was already taken, so sending again cannot bring it
// back.
void GuildStore::AddLife(std::int64_t receiver, std::int64_t request, const Member& helper) {
  database.Run("INSERT OR IGNORE INTO guild_lives (receiver, request, sender, nickname) VALUES (?, ?, ?, ?)",
               {receiver, request, helper.uid, helper.nickname});
}

// The message type is the same for every entry and is not stored in the table; request and sender
// together are what TakeLife needs to find the life again.
Json GuildStore::Lives(std::int64_t receiver) const {
  constexpr int kLifeHelp = 101;
  Json lives = Json::array();
  for (const auto& row : database.Run(
           "SELECT request, sender, nickname FROM guild_lives WHERE receiver = ? AND taken = 0 ORDER BY request",
           {receiver}))
    lives.push_back({{"request_timestamp", std::stoll(row[0])},
                     {"sender_uid", std::stoll(row[1])},
                     {"nickname", row[2]},
                     {"message_type", kLifeHelp}});
  return lives;
}

// Counts before the update, since afterwards nothing would be left with taken = 0. The key allows
// one row at most, so the result is 1 for the first call and 0 for a repeat or an unknown life.
int GuildStore::TakeLife(std::int64_t receiver, std::int64_t request, std::int64_t sender) {
  const auto waiting =
      database.Run("SELECT COUNT(*) FROM guild_lives WHERE receiver = ? AND request = ? AND sender = ? AND taken = 0",
                   {receiver, request, sender});
  database.Run("UPDATE guild_lives SET taken = 1 WHERE receiver = ? AND request = ? AND sender = ?",
               {receiver, request, sender});
  return Int(waiting.front()[0]);
}

// Stamps are unique only within a guild, so the same number can appear twice for answers in two
// guilds. Deleting a guild takes its answers out of this list.
std::vector<std::int64_t> GuildStore::Helped(std::int64_t helper) const {
  std::vector<std::int64_t> stamps;
  for (const auto& row : database.Run("SELECT request FROM guild_helps WHERE helper = ? ORDER BY request", {helper}))
    stamps.push_back(std::stoll(row[0]));
  return stamps;
}

}  // namespace Backend
