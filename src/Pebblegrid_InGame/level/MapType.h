#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// The collection that a level belongs to.
DESCRIBED_ENUM(MapType, Common, TimeLimit, Test)

}  // namespace Pebblegrid
