#include "Backend/game/PlayReports.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "Backend/game/Refusal.h"

namespace Backend {

using namespace Platform;

namespace {

constexpr std::int64_t kMaxGameId = INT32_MAX;
constexpr std::int64_t kLargestExactWhole = std::int64_t{1} << 53;
/// Level reports hold short texts: versions, dates and lists of a few counts.
constexpr size_t kMaxTextBytes = 256;

/// A report is a flat record of 32-bit numbers and short texts, with the moment it was sent and a few nested records
/// of counts. Anything else would be kept as it came.
void CheckReport(const JsonReader& report) {
  if (!report.IsObject()) report.Fail("is not a report");
  for (const auto& [key, value] : report.Members()) {
    if (value.IsText()) {
      if (value.Text().size() > kMaxTextBytes) value.Fail("is too long");
    } else if (value.IsObject()) {
      for (const auto& [count, number] : value.Members()) number.Integer(INT32_MIN, INT32_MAX);
    } else if (key == "timestamp") {
      value.Integer(0, kLargestExactWhole);
    } else if (!value.IsNull()) {
      value.Integer(INT32_MIN, INT32_MAX);
    }
  }
}

std::int64_t IntOf(const JsonReader& report, std::string_view key) {
  const auto value = report.Find(key);
  return value ? value->Integer(INT32_MIN, INT32_MAX) : 0;
}

std::string TextOf(const JsonReader& report, std::string_view key) {
  const auto value = report.Find(key);
  return value && !value->IsNull() ? value->Text() : std::string();
}

/// What tells one play from another: its game id. An offline end whose start was never answered has none, so its
/// level and times stand in for it.
std::string EndKey(const JsonReader& report, std::int64_t gameId) {
  if (gameId > 0) return fmt::format("{}", gameId);
  return fmt::format("offline:{}:{}:{}", IntOf(report, "gid"), TextOf(report, "start_datetime"),
                     TextOf(report, "end_datetime"));
}

/// The report as kept: without the moment it was sent, which a replay changes.
std::string Kept(const JsonReader& report) {
  Json kept = report.Tree();
  kept.erase("timestamp");
  return kept.dump();
}

}  // namespace

PlayReports::PlayReports(Database& database) : database(database) {
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_plays (game_id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL, "
      "path TEXT NOT NULL, gid INTEGER NOT NULL, started_at INTEGER NOT NULL, report TEXT NOT NULL, "
      "end_count INTEGER NOT NULL DEFAULT 0, cleared_at INTEGER)");
  database.Run(
      "CREATE TABLE IF NOT EXISTS game_ends (uid INTEGER NOT NULL, end_key TEXT NOT NULL, game_id INTEGER NOT NULL, "
      "path TEXT NOT NULL, is_clear INTEGER NOT NULL, received_at INTEGER NOT NULL, report TEXT NOT NULL, "
      "PRIMARY KEY (uid, end_key))");
}

std::int64_t PlayReports::Start(std::int64_t uid, std::string_view path, const JsonReader& report, std::int64_t now) {
  CheckReport(report);
  const std::string kept = Kept(report);
  database.Run("INSERT INTO game_plays (uid, path, gid, started_at, report) VALUES (?, ?, ?, ?, ?)",
               {uid, path, IntOf(report, "gid"), now, std::string_view(kept)});
  const std::int64_t gameId = std::stoll(database.Run("SELECT last_insert_rowid()").at(0).at(0));
  if (gameId > kMaxGameId) throw Refusal(Refusal::kUnavailable, "no game ids are left");
  return gameId;
}

PlayReports::End PlayReports::Finish(std::int64_t uid, std::string_view path, const JsonReader& report,
                                     std::int64_t now) {
  CheckReport(report);
  const std::int64_t gameId = report["game_id"].Integer(0, kMaxGameId);
  if (gameId == 0 && path != "game/offlineGameEnd") report["game_id"].Fail("names no play");
  const std::int64_t cleared = IntOf(report, "is_clear") == 1 ? 1 : 0;
  const std::string key = EndKey(report, gameId);

  if (gameId > 0 && database.Run("SELECT 1 FROM game_plays WHERE game_id = ? AND uid = ?", {gameId, uid}).empty())
    throw Refusal(Refusal::kNotFound, "no such play of this player");
  const auto earlier = database.Run("SELECT received_at FROM game_ends WHERE uid = ? AND end_key = ?", {uid, key});
  if (!earlier.empty()) {
    database.Run("UPDATE game_plays SET end_count = end_count + 1 WHERE game_id = ?", {gameId});
    return {.receivedAt = std::stoll(earlier[0][0]), .repeated = true};
  }

  const std::string kept = Kept(report);
  database.Run(
      "INSERT INTO game_ends (uid, end_key, game_id, path, is_clear, received_at, report) VALUES (?, ?, ?, ?, ?, ?, ?)",
      {uid, std::string_view(key), gameId, path, cleared, now, std::string_view(kept)});
  database.Run(
      "UPDATE game_plays SET end_count = end_count + 1, "
      "cleared_at = CASE WHEN ? = 1 THEN COALESCE(cleared_at, ?) ELSE cleared_at END WHERE game_id = ?",
      {cleared, now, gameId});
  return {.receivedAt = now};
}

void PlayReports::Delete(std::int64_t uid) {
  database.Run("DELETE FROM game_ends WHERE uid = ?", {uid});
  database.Run("DELETE FROM game_plays WHERE uid = ?", {uid});
}

}  // namespace Backend
