#include "Pebblegrid_InGame/board/BlockStack.h"

namespace Pebblegrid {

void BlockStack::Set(Layer layer, BlockObject* piece) {
  if (!IsLayer(static_cast<int>(layer))) return;
  array[static_cast<size_t>(layer)] = piece;
  topLayer = FindTopLayer();
}

Layer BlockStack::FindTopLayer() const {
  int layer = Global::MaxLayerCount - 1;
  while (layer > 0 && !array[layer]) --layer;
  return static_cast<Layer>(layer);
}

std::vector<BlockObject*> BlockStack::Exists() const {
  std::vector<BlockObject*> pieces;
  for (BlockObject* piece : array)
    if (piece) pieces.push_back(piece);
  return pieces;
}

std::vector<BlockObject*> BlockStack::NonAttached() const {
  std::vector<BlockObject*> pieces = Exists();
  std::erase_if(pieces, [](const BlockObject* piece) { return piece->info->IsAttactedAtSlot(); });
  return pieces;
}

}  // namespace Pebblegrid
