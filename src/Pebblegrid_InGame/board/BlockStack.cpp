/*
 * Keeps a cell's layer array, its cached top layer and a count of spreading pieces shared by all
 * stacks in step with one another. A layer changes through `Set`; copying a stack adds the copy's
 * share to the count, and assignment or destruction takes the old share back by way of `Release`.
 */
#include "Pebblegrid_InGame/board/BlockStack.h"

#include <atomic>
#include <bit>

#include "Pebblegrid_InGame/board/Block.h"

namespace Pebblegrid {
namespace {

// Boards of several games may play on several threads at once; a count too high only costs a blast its look.
std::atomic<int> spreading = 0;

}  // namespace

BlockStack::BlockStack(const BlockStack& other)
    : array(other.array),
#ifndef NDEBUG
      handles(other.handles),
#endif
      topLayer(other.topLayer),
      spreadingLayers(other.spreadingLayers) {
  spreading.fetch_add(std::popcount(spreadingLayers), std::memory_order_relaxed);
}

BlockStack& BlockStack::operator=(const BlockStack& other) {
  if (this == &other) return *this;
  // The old share must go back before the mask is overwritten, since the mask alone tells how much
  // to subtract.
  Release();
  ++changes;
  array = other.array;
#ifndef NDEBUG
  handles = other.handles;
#endif
  topLayer = other.topLayer;
  spreadingLayers = other.spreadingLayers;
  spreading.fetch_add(std::popcount(spreadingLayers), std::memory_order_relaxed);
  return *this;
}

BlockStack::~BlockStack() { Release(); }

void BlockStack::Release() {
  // The mask is zeroed as it is read, so releasing twice subtracts once. With layers 0 and 2
  // marked, the mask is 0b101 and the count falls by 2.
  spreading.fetch_sub(std::popcount(std::exchange(spreadingLayers, 0)), std::memory_order_relaxed);
}

#ifndef NDEBUG
void BlockStack::CheckHeld() const {
  for (size_t layer = 0; layer < array.size(); ++layer)
    if (array[layer] && !handles[layer]) {
      fmt::print(stderr, "a cell still holds the piece on its layer {}, which has been destroyed\n", layer);
      std::abort();
    }
}
#endif

int BlockStack::SpreadingPieces() { return spreading.load(std::memory_order_relaxed); }

void BlockStack::Set(Layer layer, BlockObject* piece) {
  if (!IsLayer(static_cast<int>(layer))) return;
  const unsigned bit = 1u << static_cast<unsigned>(layer);
  // The recorded bit decides this, not the departing piece, whose answer may have changed since it
  // was placed.
  if (spreadingLayers & bit) spreading.fetch_sub(1, std::memory_order_relaxed);
  spreadingLayers &= ~bit;
  if (piece && piece->info && piece->info->IsSpread()) {
    spreadingLayers |= bit;
    spreading.fetch_add(1, std::memory_order_relaxed);
  }
  array[static_cast<size_t>(layer)] = piece;
#ifndef NDEBUG
  handles[static_cast<size_t>(layer)] = piece;
#endif
  ++changes;
  topLayer = FindTopLayer();
}

Layer BlockStack::FindTopLayer() const {
  // Layer 0 ends the search untested, so an empty stack and one with a piece only there give the
  // same result.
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
