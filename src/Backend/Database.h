#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Backend {

/// The backend's SQLite file, for one thread at a time. Every fault is thrown as a `std::runtime_error`.
class Database {
public:
  using Parameter = std::variant<std::int64_t, std::string_view>;
  /// Each column as text.
  using Row = std::vector<std::string>;

  enum class IfUnreadable {
    Throw,
    /// Renames a file that is not a database, or a damaged one, to "<name>.unreadable" with one warning, and begins a
    /// new one. A file that is only locked or on a full disk is left as it is, and the fault thrown.
    SetAside,
  };

  explicit Database(const std::filesystem::path& file, IfUnreadable ifUnreadable = IfUnreadable::Throw);

  /// Runs one statement, with a parameter bound to each "?". What it changed is on the disk when it returns.
  std::vector<Row> Run(const char* sql, std::initializer_list<Parameter> parameters = {});

private:
  void Open();
  /// Why the file cannot be read as a database, or nothing when it can.
  std::optional<std::string> Damage();
  int Check(int result) const;

  std::filesystem::path file;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace Backend
