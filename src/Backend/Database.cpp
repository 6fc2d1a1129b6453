/*
 * Keeps one SQLite connection and runs statements on it. The constructor opens the file and, when
 * asked to, checks it and puts a new one in place of a damaged one. Run prepares, binds, steps and
 * collects rows as text, and passes SQLite's result codes through Check, which turns a failure
 * into an exception.
 */
#include "Backend/Database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "Platform/core/Log.h"
#include "Platform/storage/Files.h"

namespace Backend {
namespace {

/// Several programs may each run a backend on the same data folder.
constexpr int kLockWaitMilliseconds = 5000;

int Bind(sqlite3_stmt* statement, int index, std::int64_t number) {
  return sqlite3_bind_int64(statement, index, number);
}

// SQLITE_STATIC makes SQLite keep the pointer and not a copy, so the text must outlive the
// statement. Run sees to that by finalizing before it returns, while its caller's arguments still
// exist.
int Bind(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may point nowhere, which would bind NULL.
  return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
  Database::Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // The text is asked for before its size, because the size is that of the converted text.
    // Taking the size keeps zero bytes inside a value; a NULL column has size 0 and becomes an
    // empty string.
    row.emplace_back(text, text + sqlite3_column_bytes(statement, column));
  }
  return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file, IfUnreadable ifUnreadable)
    : file(file), connection(nullptr, sqlite3_close) {
  Open();
  if (ifUnreadable == IfUnreadable::Throw) return;
  const std::optional<std::string> damage = Damage();
  if (!damage) return;
  // Closed first, so that SQLite no longer holds the file while it and its companions are renamed.
  connection.reset();
  const std::filesystem::path aside = Platform::Files::SetAside(file);
  // Its journal belongs to it, and would be played into the new file.
  for (const char* companion : {"-wal", "-shm", "-journal"})
    if (const std::string path = file.string() + companion; std::filesystem::exists(path))
      std::filesystem::rename(path, aside.string() + companion);
  Platform::Log::Warning("{} cannot be read ({}); set aside as {}, and a new one begins", file.filename().string(),
                         *damage, aside.filename().string());
  Open();
}

void Database::Open() {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(file.c_str(), &opened);
  // Taken over before the check, since SQLite usually gives a handle even when opening fails: it
  // has to be closed, and Check reads the message from it.
  connection.reset(opened);
  Check(result);
  sqlite3_busy_timeout(opened, kLockWaitMilliseconds);
}

std::optional<std::string> Database::Damage() {
  sqlite3_stmt* statement = nullptr;
  // Opening does not read the file's contents, so a file that is no database first shows here, as
  // an error from preparing or stepping.
  int result = sqlite3_prepare_v2(connection.get(), "PRAGMA quick_check", -1, &statement, nullptr);
  std::string verdict;
  if (result == SQLITE_OK && (result = sqlite3_step(statement)) == SQLITE_ROW)
    if (const unsigned char* text = sqlite3_column_text(statement, 0)) verdict = reinterpret_cast<const char*>(text);
  // The verdict was copied above because the column's text goes with the statement. Finalizing
  // here also comes before Check, which may throw.
  sqlite3_finalize(statement);
  if (result == SQLITE_ROW) return verdict == "ok" ? std::nullopt : std::optional(verdict);
  if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT) return sqlite3_errstr(result);
  // Locked, busy or out of room: the file may be fine.
  Check(result);
  return std::nullopt;
}

std::vector<Database::Row> Database::Run(const char* sql, std::initializer_list<Parameter> parameters) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
  // Frees the statement also when binding or stepping throws.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, sqlite3_finalize);

  // SQLite numbers placeholders from 1, hence the increment before use. One parameter too many is
  // an error that Check throws; a placeholder left without one reads as NULL.
  int index = 0;
  for (const Parameter& parameter : parameters)
    Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter));

  std::vector<Row> rows;
  while (Check(sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
  return rows;
}

// The message is that of the connection's latest failure, so a result must be checked before
// another call is made on the connection.
int Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  throw std::runtime_error(fmt::format("{}: {}", file.string(), sqlite3_errmsg(connection.get())));
}

}  // namespace Backend
