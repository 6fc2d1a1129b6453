/*
 * Draws a piece's icon into an image, with the sprite and the rotation both taken from the
 * catalogue's view of its kind.
 */
#include "Pebblegrid_MapTool/editor/PieceIcon.h"

#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Platform/ui/Image.h"

namespace Pebblegrid::Maptool {

void ShowPieceIcon(Image& image, const Block& piece, const ObjectContainer& container, IconGetter icon) {
  const ResourceObject* view = container.FindResource(piece);
  image.SetEnabled(view != nullptr);
  if (!view) return;
  // Calls the getter that the caller passed in on the piece itself.
  image.SetSprite((piece.*icon)(*view));
  image.GetNode().SetLocalRotation(view->GetNode().LocalRotation());
}

}  // namespace Pebblegrid::Maptool
