#pragma once

#include "Pebblegrid_InGame/match/MatchResult.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {

class Mix;

/// One swap that the player could make.
struct Hint {
  /// The cell whose piece moves into the match, and where it goes.
  Ref<SlotObject> fromSlot;
  Ref<SlotObject> toSlot;
  /// Its `targetBlocks` are the pieces that would match, as they stand now. For a combination, just the two.
  MatchResultPtr match;
  std::shared_ptr<Mix> mixType;
};

}  // namespace Pebblegrid
