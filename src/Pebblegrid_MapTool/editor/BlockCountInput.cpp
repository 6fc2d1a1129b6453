/*
 * Takes over a piece and labels the node and icon from it; the piece is stored first because both
 * later steps read the field.
 */
#include "Pebblegrid_MapTool/editor/BlockCountInput.h"

#include "Platform/ui/Image.h"

namespace Pebblegrid::Maptool {

void BlockCountInput::InitBlock(BlockPtr piece, const ObjectContainer& container) {
  blockInfo = std::move(piece);
  GetNode().name = "Booster_" + blockInfo->BlockID();
  ShowPieceIcon(*imageBlock, *blockInfo, container);
}

}  // namespace Pebblegrid::Maptool
