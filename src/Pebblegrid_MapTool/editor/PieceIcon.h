#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

using IconGetter = Sprite (Block::*)(const ResourceObject& view) const;

/// Shows the piece's icon, turned as its view is, or hides the image when the catalogue has no view of the kind.
void ShowPieceIcon(Image& image, const Block& piece, const ObjectContainer& container,
                   IconGetter icon = &Block::GetMaptoolIcon);

}  // namespace Pebblegrid::Maptool
