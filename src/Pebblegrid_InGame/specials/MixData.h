#pragma once

#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Platform/Prelude.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

class Mix;

using MixMaker = std::shared_ptr<Mix> (*)();

/// What each pair of pieces combines into. A key without a parameter stands for every piece of its id.
const OrderedMap<BlockPair, MixMaker>& MixData();

}  // namespace Pebblegrid
