#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

class BlockObject;

/// The flash that greets a special made at `pos`. It follows the piece if that falls.
void ShowSpecialBlockMake(Vec2i pos, BlockObject& special);

}  // namespace Pebblegrid
