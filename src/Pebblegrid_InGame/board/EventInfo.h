#pragma once

#include <memory>

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Platform/Prelude.h"

namespace Pebblegrid {

class SlotObject;
struct MatchResult;
struct SwapInfo;

/// What every event of the engine tells its listeners. Fields that an event has no use for stay empty.
struct EventInfo {
  BlockPtr block{};
  Ref<SlotObject> slot{};
  bool isSuccess = true;
  std::shared_ptr<MatchResult> match{};
  std::shared_ptr<SwapInfo> swapInfo{};
  int param = 0;
};

}  // namespace Pebblegrid
