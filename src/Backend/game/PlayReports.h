#pragma once

#include <cstdint>
#include <string_view>

#include "Backend/Database.h"
#include "Platform/core/Json.h"

namespace Backend {

/// The reports of the levels played: a game id for every start, and the ends that come back for it. A level can end
/// more than once under one id (it runs out of moves, is continued, and is won), and the game may post one end again
/// (a retry, or a replay from its queue with a new timestamp): each end is kept once, by what it reports.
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
  /// Throws a `Refusal` for an end of a play that this user never started here.
  End Finish(std::int64_t uid, std::string_view path, const Platform::JsonReader& report, std::int64_t now);

  /// Inside the caller's `Transaction`.
  void Delete(std::int64_t uid);

private:
  Database& database;
};

}  // namespace Backend
