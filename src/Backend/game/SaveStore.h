#pragma once

#include <cstdint>
#include <string_view>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// Each player's save as the game server keeps it: one JSON object per user id, changed by the deltas that the game
/// uploads. An upload is checked against the game's record before it is merged (`SaveRules`): every key of its own
/// type and range, and no key that the record does not have. Callers hold a `Transaction` around a read and the write
/// that depends on it.
class SaveStore {
public:
  /// A stored save may grow by many uploads; past this it is refused rather than kept.
  static constexpr size_t kMaxRecordBytes = 1 << 20;

  explicit SaveStore(Database& database);

  /// The first save of a new account: nothing but its name, and a counter below any that the game sends.
  void Create(std::int64_t uid, std::string_view nickname);
  /// The stored record, with the server's own values in place.
  Platform::Json Load(std::int64_t uid);
  /// Merges an upload. One that is not newer than the stored save is acknowledged and left out, since a later upload
  /// already carried its changes. Gives the stored counter afterwards. Throws a `Refusal` for a delta that makes no
  /// sense, and a `FormatError` naming the field for one that breaks the save's rules.
  std::int64_t Merge(std::int64_t uid, const Platform::JsonReader& delta);
  /// Sets one top-level value, as the server's own operations do.
  void Set(std::int64_t uid, std::string_view key, const Platform::Json& value);
  void Delete(std::int64_t uid);

private:
  void Store(std::int64_t uid, const Platform::Json& record);

  Database& database;
};

}  // namespace Backend
