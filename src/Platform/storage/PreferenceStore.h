#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace Platform {

/// The database file behind `Preferences`. Every fault is thrown as a `PreferenceStore::Error`.
class PreferenceStore {
public:
  using Value = std::variant<int, float, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;
  /// A key without a value is deleted.
  using Changes = std::map<std::string, std::optional<Value>, std::less<>>;

  struct Error : std::runtime_error {
    Error(const std::string& message, bool isPassing) : std::runtime_error(message), isPassing(isPassing) {}

    /// Whether the fault lies with the moment, as a lock or a full disk does, and not with the file.
    bool isPassing;
  };

  /// Makes the file if there is none.
  explicit PreferenceStore(const std::filesystem::path& path);

  Values Load();
  /// Writes all of the changes or none.
  void Save(const Changes& changes);

private:
  std::filesystem::path path;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
};

}  // namespace Platform
