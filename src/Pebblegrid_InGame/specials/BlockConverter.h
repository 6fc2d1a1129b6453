#pragma once

#include "Pebblegrid_InGame/specials/Activate.h"

namespace Pebblegrid {

/// The work of the rainbow ball: it marks every piece of one colour, and crushes them or turns them into specials.
// PENDING(specials): the search, the conversions and the crushes.
class BlockConverter : public Activate {
public:
  /// The action that its crushes belong to.
  int originCrushId = 0;
  /// Whether it has sent out its crushes.
  bool isEnd = false;
  /// While this is set it does not begin its search.
  bool isWait = false;
  /// The colours that working converters have claimed.
  static inline ProcessState<std::vector<BlockKey>> TargetingBlockKey;
};

}  // namespace Pebblegrid
