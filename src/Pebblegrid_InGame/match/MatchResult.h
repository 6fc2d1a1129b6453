#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {

class BlockObject;
class SlotObject;

/// Whether the pieces of a match crush where they stand or merge into a special.
enum class MatchType { Crush, Merge };

/// What a match pattern found.
struct MatchResult {
  /// The priority of a result that no pattern made.
  static constexpr int kNoPatternPriority = 1000;

  MatchType type = MatchType::Crush;
  /// The special that a merge creates.
  std::string blockID;
  std::string blockParam;
  /// The pattern's place in `MatchPriortyData::List`; 0 is the best.
  int priority = kNoPatternPriority;
  /// Where the special appears; when empty, in the cell that the match was asked of.
  Ref<SlotObject> pivotSlot;
  /// The top pieces of the group's cells that the match leaves.
  std::vector<Lease<BlockObject>> nonMatched;
  std::vector<Ref<SlotObject>> targetSlots;
  /// The top piece of each target cell that has one.
  std::vector<Lease<BlockObject>> targetBlocks;
};
/// Null for no match.
using MatchResultPtr = std::shared_ptr<MatchResult>;

}  // namespace Pebblegrid
