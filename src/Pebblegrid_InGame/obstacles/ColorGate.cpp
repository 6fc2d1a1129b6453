/*
 * Tells coloured obstacles whether a hit counts, from the runtime type and BlockID of the block in
 * the request.
 */
#include "Pebblegrid_InGame/obstacles/ColorGate.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/specials/Block_5x1.h"

namespace Pebblegrid {

std::optional<BlockColor> ColorGate::SourceColor(const CrushInfo& info) {
  const auto* piece = dynamic_cast<const Block_Normal*>(info.block.get());
  return piece ? std::optional(piece->color) : std::nullopt;
}

bool ColorGate::IsFromColorSpecial(const CrushInfo& info) {
  return info.block && info.block->BlockID() == Block_5x1::kId;
}

bool ColorGate::Admits(const CrushInfo& info, BlockColor color) {
  // A source without a colour, or no source, falls back to `color` itself, so the comparison
  // holds.
  return !IsFromColorSpecial(info) && SourceColor(info).value_or(color) == color;
}

}  // namespace Pebblegrid
