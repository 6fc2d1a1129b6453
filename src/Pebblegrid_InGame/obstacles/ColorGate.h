#pragma once

#include <optional>

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/CrushInfo.h"

/// How coloured obstacles judge a hit by the piece that it comes from.
namespace Pebblegrid::ColorGate {

/// The source's colour, if it is a coloured piece.
std::optional<BlockColor> SourceColor(const CrushInfo& info);
bool IsFromColorSpecial(const CrushInfo& info);
/// A coloured piece must be of this colour, the colour special never counts, and anything else always does.
bool Admits(const CrushInfo& info, BlockColor color);

}  // namespace Pebblegrid::ColorGate
