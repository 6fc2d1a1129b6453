#pragma once

#include <memory>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/board/CellPointer.h"
#include "Platform/Prelude.h"

namespace Pebblegrid {

class SlotObject;
struct MatchResult;
struct SwapInfo;

/// What every event of the engine tells its listeners. Fields that an event has no use for stay empty.
struct EventInfo {
  BlockPtr block{};
  /// Where it happened. The cell stands through the raise; a listener that keeps it longer takes a `Ref` of it. A
  /// blast raises `DeSpawn` for hundreds of pieces in a frame, and a handle would reach each one's cold cell and
  /// anchor.
  CellPointer<SlotObject> slot{};
  bool isSuccess = true;
  std::shared_ptr<MatchResult> match{};
  std::shared_ptr<SwapInfo> swapInfo{};
  int param = 0;
};

}  // namespace Pebblegrid
