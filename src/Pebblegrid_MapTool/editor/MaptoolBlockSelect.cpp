/*
 * Ties one palette button to a piece: InitButton stores the piece and its catalogue, and a click
 * passes the piece to the callback.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelect.h"

#include "Platform/ui/Button.h"
#include "Platform/ui/Image.h"

namespace Pebblegrid::Maptool {

void MaptoolBlockSelect::InitButton(BlockPtr info, const ObjectContainer& catalogue, Callback onClick) {
  blockInfo = std::move(info);
  container = &catalogue;
  GetNode().name = "Piece_" + blockInfo->BlockID();
  // Without this, a second InitButton would leave the earlier callback subscribed too.
  buttonSelect->onClick.Clear();
  buttonSelect->onClick.Subscribe(Lifetime(this), [this, onClick = std::move(onClick)] { onClick(blockInfo); });
  Refresh();
}

void MaptoolBlockSelect::Refresh() { ShowPieceIcon(*imageBlock, *blockInfo, *container); }

// Compares the pointers, so a clone of the piece does not count as selected.
void MaptoolBlockSelect::SetSelect(const BlockPtr& selected) { imageSelect->SetActive(selected == blockInfo); }

}  // namespace Pebblegrid::Maptool
