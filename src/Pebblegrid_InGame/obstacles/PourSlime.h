#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

class BlockObject;

/// Puts slime on a cell and joins it to the slime around. Gives null where the board refuses it.
BlockObject* PourSlime(Vec2i pos);

}  // namespace Pebblegrid
