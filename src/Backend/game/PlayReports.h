#pragma once

#include <cstdint>
#include <string_view>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The reports of the levels played: a game id for every start, and the end that comes back for it. One play has one
/// result: the game may post an end again (a retry, or a replay from its queue with a new timestamp), and a play that
/// ran out of moves, was continued and then won posts a second end under its id; only the first end of an id is kept,
/// and every later one is answered as that one was. Callers hold a `Transaction` around each call.
class PlayReports {
public:
  explicit PlayReports(Database& database);

  /// Gives the new play's id.
  std::int64_t Start(std::int64_t uid, std::string_view path, const Platform::JsonReader& report, std::int64_t now);

  struct End {
    /// When the server first took this end.
    std::int64_t receivedAt = 0;
    /// The end had been taken before, and nothing was counted.
    bool repeated = false;
  };
  /// Throws a `Refusal` for an end of a play that this user never started here, and a `FormatError` for a report that
  /// is not a record of numbers and short texts.
  End Finish(std::int64_t uid, std::string_view path, const Platform::JsonReader& report, std::int64_t now);

  /// Inside the caller's `Transaction`.
  void Delete(std::int64_t uid);

private:
  Database& database;
};

}  // namespace Backend
