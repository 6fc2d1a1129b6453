#pragma once

#include <span>
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/specials/Booster.h"

namespace Pebblegrid {

/// A booster that runs along a whole row or column of the board.
class SweepBooster : public Booster {
public:
  /// Seconds until it reaches the first position of its line, and from each position to the next.
  float delayTime = 0;
  float effectDelay = 0;
  /// Seconds after the first position at which the crushed pieces give up their cells.
  float despawnDelay = 0;

  DESCRIBE_DERIVED(SweepBooster, Booster, delayTime, effectDelay, despawnDelay)

protected:
  /// Orders every crush of the line at once, as one action of `source`; the cells wait for their turns, so the sweep
  /// does not depend on the booster. Null stands for a hole.
  void Sweep(std::span<SlotObject* const> line, const BlockKey& source) const;
};

}  // namespace Pebblegrid
