/*
 * Keeps the game's player accounts in the database, along with what hangs on a uid: notices read,
 * notices sent to one player, attendance and comeback offers. SignIn finds or creates the account,
 * and its uid is the key that the other methods take. An open comeback offer lives in the account
 * row itself, while comebacks already taken have their own table. The store caches nothing, so
 * each call sees the tables as they stand. No method opens a transaction, so a caller who needs
 * several statements to succeed or fail together has to begin one.
 */
#include "Backend/game/AccountStore.h"

#include <nlohmann/json.hpp>

#include "Backend/game/Refusal.h"

namespace Backend {

using namespace Platform;

AccountStore::AccountStore(Database& database) : database(database) {
  // AUTOINCREMENT keeps SQLite from giving the uid of a deleted account to a new one. The three
  // comeback columns may be null, and a null `comeback_id` means that nothing is on offer.
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_accounts (uid INTEGER PRIMARY KEY AUTOINCREMENT, login_key TEXT NOT NULL "
      "UNIQUE, push_id TEXT NOT NULL, created_at INTEGER NOT NULL, last_access_at INTEGER NOT NULL, "
      "payer_tier INTEGER NOT NULL DEFAULT 0, comeback_id INTEGER, comeback_days INTEGER, comeback_group INTEGER)");
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_notices_read (uid INTEGER NOT NULL, notice_id INTEGER NOT NULL, "
      "PRIMARY KEY (uid, notice_id))");
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_attendance (uid INTEGER NOT NULL, attendance_id INTEGER NOT NULL, "
      "day INTEGER NOT NULL, reward_id INTEGER NOT NULL, received_timestamp INTEGER NOT NULL, "
      "PRIMARY KEY (uid, attendance_id))");
  // The time is part of the key, so a player can take the same comeback again on a later occasion.
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_comebacks_taken (uid INTEGER NOT NULL, comeback_id INTEGER NOT NULL, "
      "received_timestamp INTEGER NOT NULL, PRIMARY KEY (uid, comeback_id, received_timestamp))");
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_player_notices (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL, "
      "message TEXT NOT NULL, item_id INTEGER NOT NULL, item_count INTEGER NOT NULL)");
}

// A login key not seen before creates an account. For a known one the row is read before it is
// updated, so `lastAccessAt` tells of the previous sign-in: with 500 stored and a sign-in at 900,
// the caller gets 500 and the row then holds 900. The push id is replaced each time.
AccountStore::Account AccountStore::SignIn(std::string_view loginKey, std::string_view pushId, std::int64_t now) {
  const auto found = database.Run(
      "SELECT uid, created_at, last_access_at, payer_tier FROM game_accounts WHERE login_key = ?", {loginKey});
  Account account;
  if (found.empty()) {
    database.Run("INSERT INTO game_accounts (login_key, push_id, created_at, last_access_at) VALUES (?, ?, ?, ?)",
                 {loginKey, pushId, now, now});
    // Must directly follow the insert, since another insert on the connection would change what
    // last_insert_rowid() gives.
    account = {
        .uid = std::stoll(database.Run("SELECT last_insert_rowid()").at(0).at(0)), .isNew = true, .createdAt = now};
    // The uid is known only once the row is in, so the limit is checked after the insert.
    if (account.uid >= kUidLimit) throw Refusal(Refusal::kUnavailable, "no user ids are left");
    return account;
  }
  const auto& row = found[0];
  account = {.uid = std::stoll(row[0]),
             .createdAt = std::stoll(row[1]),
             .lastAccessAt = std::stoll(row[2]),
             .payerTier = std::stoi(row[3])};
  database.Run("UPDATE game_accounts SET last_access_at = ?, push_id = ? WHERE uid = ?", {now, pushId, account.uid});
  return account;
}

bool AccountStore::Exists(std::int64_t uid) {
  return !database.Run("SELECT 1 FROM game_accounts WHERE uid = ?", {uid}).empty();
}

// An unknown uid gives 0, the same as the column's default, so the result does not tell whether
// the account exists.
int AccountStore::PayerTier(std::int64_t uid) {
  const auto rows = database.Run("SELECT payer_tier FROM game_accounts WHERE uid = ?", {uid});
  return rows.empty() ? 0 : std::stoi(rows[0][0]);
}

// An open comeback offer goes with the account row. The tables declare no foreign keys, so a new
// table that holds a uid needs its own statement in this list, or its rows would stay behind.
void AccountStore::Delete(std::int64_t uid) {
  for (const char* sql : {"DELETE FROM game_accounts WHERE uid = ?", "DELETE FROM game_notices_read WHERE uid = ?",
                          "DELETE FROM game_player_notices WHERE uid = ?", "DELETE FROM game_attendance WHERE uid = ?",
                          "DELETE FROM game_comebacks_taken WHERE uid = ?"})
    database.Run(sql, {uid});
}

std::vector<std::int64_t> AccountStore::ReadNotices(std::int64_t uid) {
  std::vector<std::int64_t> ids;
  for (const auto& row : database.Run("SELECT notice_id FROM game_notices_read WHERE uid = ?", {uid}))
    ids.push_back(std::stoll(row[0]));
  return ids;
}

// Marking a notice twice is harmless: the pair of uid and notice is the primary key, and OR IGNORE
// skips the repeat. The ids are stored as given, without a check that such notices exist.
void AccountStore::MarkNoticesRead(std::int64_t uid, const std::vector<std::int64_t>& ids) {
  for (const std::int64_t id : ids)
    database.Run("INSERT OR IGNORE INTO game_notices_read (uid, notice_id) VALUES (?, ?)", {uid, id});
}

// Gives the id by which the player sees the notice, not the row's own: row 3 becomes
// `kPlayerNoticeIds` + 3. PlayerNotices adds the same offset, so the two must change together.
std::int64_t AccountStore::PostNotice(std::int64_t uid, std::string_view message, std::int64_t itemId,
                                      std::int64_t itemCount) {
  database.Run("INSERT INTO game_player_notices (uid, message, item_id, item_count) VALUES (?, ?, ?, ?)",
               {uid, std::string(message), itemId, itemCount});
  const auto rows = database.Run("SELECT last_insert_rowid()");
  return kPlayerNoticeIds + std::stoll(rows.at(0).at(0));
}

// Oldest first, and an empty array for a player without any. Notices already marked read are
// included, as `game_notices_read` is not consulted here.
Json AccountStore::PlayerNotices(std::int64_t uid) {
  Json notices = Json::array();
  for (const auto& row : database.Run(
           "SELECT id, message, item_id, item_count FROM game_player_notices WHERE uid = ? ORDER BY id", {uid}))
    notices.push_back({{"id", kPlayerNoticeIds + std::stoll(row[0])},
                       {"message", row[1]},
                       {"item_id", std::stoll(row[2])},
                       {"item_count", std::stoll(row[3])}});
  return notices;
}

Json AccountStore::Attendance(std::int64_t uid) {
  Json rows = Json::array();
  for (const auto& row : database.Run("SELECT attendance_id, day, reward_id, received_timestamp FROM game_attendance "
                                      "WHERE uid = ? ORDER BY attendance_id",
                                      {uid}))
    rows.push_back({{"attendance_id", std::stoll(row[0])},
                    {"day", std::stoll(row[1])},
                    {"reward_id", std::stoll(row[2])},
                    {"received_timestamp", std::stoll(row[3])}});
  return rows;
}

// There is one row per player and attendance, holding the latest claim: claiming day 3 after day 2
// overwrites day, reward and time. Nothing here compares the new day with the stored one, so
// whether a claim is due must be settled before the call.
void AccountStore::ClaimAttendance(std::int64_t uid, std::int64_t attendanceId, std::int64_t day, std::int64_t rewardId,
                                   std::int64_t receivedAt) {
  database.Run(
      "INSERT INTO game_attendance (uid, attendance_id, day, reward_id, received_timestamp) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (uid, attendance_id) DO UPDATE SET day = excluded.day, reward_id = excluded.reward_id, "
      "received_timestamp = excluded.received_timestamp",
      {uid, attendanceId, day, rewardId, receivedAt});
}

// Gives nothing both for an unknown uid and for an account without an offer. Testing `comeback_id`
// alone is enough, because OfferComeback sets the three columns together and TakeComeback clears
// them together; a null in either of the others could not be read as a number.
std::optional<AccountStore::Comeback> AccountStore::OfferedComeback(std::int64_t uid) {
  const auto rows = database.Run(
      "SELECT comeback_id, comeback_days, comeback_group FROM game_accounts WHERE uid = ? AND comeback_id IS NOT NULL",
      {uid});
  if (rows.empty()) return std::nullopt;
  return Comeback{
      .id = std::stoll(rows[0][0]), .days = std::stoll(rows[0][1]), .rewardGroupId = std::stoll(rows[0][2])};
}

// An account holds one offer at a time, so a new one replaces the old. For an unknown uid the
// update matches no row and nothing is kept.
void AccountStore::OfferComeback(std::int64_t uid, const Comeback& comeback) {
  database.Run("UPDATE game_accounts SET comeback_id = ?, comeback_days = ?, comeback_group = ? WHERE uid = ?",
               {comeback.id, comeback.days, comeback.rewardGroupId, uid});
}

// Records the comeback as taken and then withdraws the offer. A repeat with the same time adds no
// second row.
void AccountStore::TakeComeback(std::int64_t uid, std::int64_t comebackId, std::int64_t receivedAt) {
  database.Run("INSERT OR IGNORE INTO game_comebacks_taken (uid, comeback_id, received_timestamp) VALUES (?, ?, ?)",
               {uid, comebackId, receivedAt});
  // Clears the offer only while it is still this comeback: taking 5 when 7 is on offer leaves 7 in
  // place.
  database.Run(
      "UPDATE game_accounts SET comeback_id = NULL, comeback_days = NULL, comeback_group = NULL "
      "WHERE uid = ? AND comeback_id = ?",
      {uid, comebackId});
}

}  // namespace Backend
