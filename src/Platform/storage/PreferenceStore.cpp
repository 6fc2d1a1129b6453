#include "Platform/storage/PreferenceStore.h"

#include <sqlite3.h>

#include "Platform/storage/Files.h"

namespace Platform {
namespace {

constexpr int kLockWaitMilliseconds = 1000;

int Check(int result) {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  const bool isPassing = result == SQLITE_BUSY || result == SQLITE_LOCKED || result == SQLITE_FULL ||
                         result == SQLITE_NOMEM || result == SQLITE_IOERR || result == SQLITE_READONLY;
  throw PreferenceStore::Error(sqlite3_errstr(result), isPassing);
}

class Statement {
public:
  Statement(sqlite3& database, const char* sql) { Check(sqlite3_prepare_v2(&database, sql, -1, &statement, nullptr)); }
  Statement(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(statement); }

  /// A text must outlive the statement.
  void Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8));
  }
  void Bind(int index, int number) { Check(sqlite3_bind_int(statement, index, number)); }
  void Bind(int index, float number) { Check(sqlite3_bind_double(statement, index, number)); }

  /// Returns whether there is a row to read.
  bool Step() { return Check(sqlite3_step(statement)) == SQLITE_ROW; }

  std::string TextAt(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return {bytes, bytes + sqlite3_column_bytes(statement, column)};
  }

  PreferenceStore::Value ValueAt(int column) const {
    switch (sqlite3_column_type(statement, column)) {
      case SQLITE_INTEGER: return sqlite3_column_int(statement, column);
      case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(statement, column));
      default: return TextAt(column);
    }
  }

private:
  sqlite3_stmt* statement = nullptr;
};

void WriteChange(sqlite3& database, const std::string& key, const std::optional<PreferenceStore::Value>& value) {
  Statement write(database, value ? "REPLACE INTO preferences (key, value) VALUES (?1, ?2)"
                                  : "DELETE FROM preferences WHERE key = ?1");
  write.Bind(1, key);
  if (value) std::visit([&](const auto& held) { write.Bind(2, held); }, *value);
  write.Step();
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& path) : path(path), database(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(path.c_str(), &opened);
  database.reset(opened);
  Check(result);
  sqlite3_busy_timeout(opened, kLockWaitMilliseconds);
  // With a write-ahead log a commit does not wait for the disk, so saving never drops a frame. It survives the death
  // of the process; a power cut may lose the last commits but leaves the store whole.
  Statement(*database, "PRAGMA journal_mode = WAL").Step();
  Statement(*database, "PRAGMA synchronous = NORMAL").Step();
  Statement(*database, "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)").Step();
}

PreferenceStore::Values PreferenceStore::Load() {
  Values values;
  for (Statement rows(*database, "SELECT key, value FROM preferences"); rows.Step();)
    values.emplace(rows.TextAt(0), rows.ValueAt(1));
  return values;
}

void PreferenceStore::Save(const Changes& changes) {
  Statement(*database, "BEGIN IMMEDIATE").Step();
  try {
    for (const auto& [key, value] : changes) WriteChange(*database, key, value);
    // A simulated full disk fails the commit as SQLite would when the log cannot grow.
    if (Files::IsOnSimulatedFullDisk(path)) Check(SQLITE_FULL);
    Statement(*database, "COMMIT").Step();
  } catch (...) {
    sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace Platform
