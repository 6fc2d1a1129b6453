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

StackPieces BlockStack::Exists() const {
  StackPieces pieces;
  for (BlockObject* piece : array)
    if (piece) pieces.push_back(piece);
  return pieces;
}

std::vector<BlockObject*> BlockStack::NonAttached() const {
  const StackPieces there = Exists();
  std::vector<BlockObject*> pieces(there.begin(), there.end());
  std::erase_if(pieces, [](const BlockObject* piece) { return piece->info->IsAttactedAtSlot(); });
  return pieces;
}

}  // namespace Pebblegrid
