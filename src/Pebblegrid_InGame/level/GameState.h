#pragma once

#include <memory>

#include "Platform/Prelude.h"
#include "Platform/core/Wait.h"

namespace Pebblegrid {

/// `Success` and `Fail` last while the board comes to rest, and then give way to `Stop`.
DESCRIBED_ENUM(GameState, Play, Pause, Success, Fail, Stop)

/// Why the board gave a play up: it has not come to rest for a long while since the last move, or it has no move left
/// and shuffling it again and again has not made one.
DESCRIBED_ENUM(DeadEnd, None, Unsettled, NoMove)

/// Keeps the game from reaching `Stop`; see `InGameManager::HoldStop`.
using StopHold = std::shared_ptr<const void>;

/// What a play can run out of.
DESCRIBED_ENUM(GameMode, MoveLimit, TimeLimit, NoLimit)

/// What happens on the board, as `InGameManager` announces it.
DESCRIBED_ENUM(EventType,
               /// A tap fired a piece.
               Click,
               /// A swap ended; `isSuccess` says whether it stands.
               Swap, Spawn, DeSpawn, Match, StateChange, Shuffle,
               /// A piece lost `param` hit points.
               OnCCWChange)

}  // namespace Pebblegrid
