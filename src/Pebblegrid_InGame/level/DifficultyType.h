#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// How hard a level is billed as. It also picks the board's frame, for which the game may use values beyond these.
DESCRIBED_ENUM(DifficultyType, Normal, Hard, SuperHard)

}  // namespace Pebblegrid
