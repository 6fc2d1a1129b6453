#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// The boosters that a player can use during a level.
enum class BoosterType { Hammer, Darts, Roller, Shuffler };
DESCRIBE_ENUM(BoosterType, Hammer, Darts, Roller, Shuffler)

}  // namespace Pebblegrid
