#pragma once

#include <memory>
#include <vector>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/match/MatchResult.h"
#include "Platform/core/Object.h"

namespace Pebblegrid {

class Mix;

/// What is known about one swap, made or only tried.
struct SwapInfo {
  /// `a` is the cell that the gesture began in.
  SwapInfo(SlotObject& a, SlotObject& b);
  /// Records a tap.
  explicit SwapInfo(SlotObject& a);

  void GetMix();
  /// Finds the matches once the pieces have changed places.
  void GetMatch();
  /// Finds the matches that the swap would make, moving nothing.
  void GetFakeMatch();
  void GetFakeMatchOnlyLowestPriority();
  /// Whether it made a match or moved a piece that fires when it is moved.
  bool IsSwapSuccess() const;

  Ref<SlotObject> slotA;
  Ref<SlotObject> slotB;
  /// The pieces that start in each cell and move with the swap.
  std::vector<Lease<BlockObject>> blocksA;
  std::vector<Lease<BlockObject>> blocksB;
  MatchResultPtr matchA;
  MatchResultPtr matchB;
  /// The piece that a tap was on.
  BlockKey clickBlock;
  std::shared_ptr<Mix> mixType;
};
using SwapInfoPtr = std::shared_ptr<SwapInfo>;

}  // namespace Pebblegrid
