#pragma once

#include <string>

#include "Pebblegrid_InGame/specials/Activates.h"
#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Has a converter throw exactly so many pieces from the centre of the two-by-two obstacle at `anchor` onto coloured
/// pieces. Ends when it has found its targets, which may take until the board has refilled.
Routine ThrowContents(Vec2i anchor, Activates converterKind, int count, std::string pieceId);

}  // namespace Pebblegrid
