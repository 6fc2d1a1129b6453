#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// The collection that a level belongs to.
enum class MapType { Common, TimeLimit, Test };
DESCRIBE_ENUM(MapType, Common, TimeLimit, Test)

}  // namespace Pebblegrid
