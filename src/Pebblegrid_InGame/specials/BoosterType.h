#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// The boosters that a player can use during a level.
DESCRIBED_ENUM(BoosterType, Hammer, Darts, Roller, Shuffler)

}  // namespace Pebblegrid
