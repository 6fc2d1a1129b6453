#pragma once

#include "Pebblegrid_InGame/level/GameJsonData.h"
#include "Platform/Prelude.h"

namespace Pebblegrid {

DESCRIBED_ENUM(Player, Smart, Default, Multi)

/// How one play went.
struct PlayResult {
  /// `DeadEnd` is a loss that the board itself declared, because the play could not go on.
  DESCRIBED_NESTED_ENUM(Outcome, Hang, Clear, Fail, Rejected, DeadEnd)

  Outcome outcome = Outcome::Hang;
  std::int64_t frames = 0;
  int movesLeft = 0;
  /// The errors that were logged, a hang's time-out included.
  int errors = 0;
  std::uint64_t boardHash = 0;

  bool operator==(const PlayResult&) const = default;
};

/// Has one of the tester's players play a level to its end, bonus included, with no display. The board's scene is
/// built the first time and used again, and nothing is drawn while it plays. A level that cannot be played throws a
/// `FormatError`.
PlayResult AutoPlay(const GameJsonData& record, int seed, Player player);

}  // namespace Pebblegrid
