#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Pebblegrid_InGame/board/Global.h"

namespace Pebblegrid {

/// Some of a cell's pieces, from the floor up, held in place: a cell is asked for its pieces in every search of the
/// board, so the list must not go to the heap.
class StackPieces {
public:
  void push_back(BlockObject* piece) { pieces[count++] = piece; }
  BlockObject* const* begin() const { return pieces.data(); }
  BlockObject* const* end() const { return pieces.data() + count; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  BlockObject* operator[](size_t index) const { return pieces[index]; }
  bool operator==(const StackPieces& other) const { return std::ranges::equal(*this, other); }

private:
  std::array<BlockObject*, Global::MaxLayerCount> pieces{};
  size_t count = 0;
};

/// The pieces of one cell, at most one on each layer.
class BlockStack {
public:
  BlockStack() = default;
  BlockStack(const BlockStack& other);
  BlockStack& operator=(const BlockStack& other);
  ~BlockStack();

  /// How many pieces that spread (`Block::IsSpread`) stand in the stacks of all boards, each counted as it was placed.
  /// With none, no cell holds a floor for a blast to spread, so a blast need not look for one.
  static int SpreadingPieces();

  /// Null for an empty layer, or one that does not exist.
  BlockObject* operator[](int layer) const {
#ifndef NDEBUG
    CheckHeld();
#endif
    return IsLayer(layer) ? array[layer] : nullptr;
  }
  BlockObject* operator[](Layer layer) const { return (*this)[static_cast<int>(layer)]; }
  /// Null empties the layer.
  void Set(Layer layer, BlockObject* piece);
  /// Grows with every change of the pieces of any cell on this thread, so that a list drawn from the board can tell
  /// that it is stale.
  static std::uint64_t Changes() { return changes; }

  /// The highest piece, or null.
  BlockObject* Top() const { return (*this)[topLayer]; }
  /// `Floor` when the stack is empty.
  Layer TopLayer() const { return topLayer; }
  /// The piece on the layer directly below that one, or null.
  BlockObject* Beneath(Layer layer) const { return (*this)[static_cast<int>(layer) - 1]; }

  /// The pieces that are there, from the floor up.
  StackPieces Exists() const;
  /// Those of them that are not fixed to the cell.
  std::vector<BlockObject*> NonAttached() const;
  /// The lowest piece for which `test(const BlockObject&)` holds, or null.
  BlockObject* Find(auto&& test) const {
#ifndef NDEBUG
    CheckHeld();
#endif
    for (BlockObject* piece : array)
      if (piece && test(*piece)) return piece;
    return nullptr;
  }

private:
  static bool IsLayer(int layer) { return layer >= 0 && layer < Global::MaxLayerCount; }
  Layer FindTopLayer() const;

  void Release();
#ifndef NDEBUG
  /// Stops a checked build when a piece that the stack holds has been destroyed.
  void CheckHeld() const;
#endif

  /// A board plays on one thread, and only its own changes matter to it.
  static inline thread_local std::uint64_t changes = 0;

  /// Plain pointers: the falls, the drops and every search read a cell's pieces in every frame, and a handle would
  /// reach into each piece's anchor every time. Pieces go back to the pool, not away, while cells hold them; checked
  /// builds hold a handle beside each and stop on one that is gone.
  std::array<BlockObject*, Global::MaxLayerCount> array{};
#ifndef NDEBUG
  std::array<Ref<BlockObject>, Global::MaxLayerCount> handles;
#endif
  Layer topLayer = Layer::Floor;
  /// The layers whose piece spread when it was placed there: counted in `SpreadingPieces` until it leaves.
  unsigned spreadingLayers = 0;
};

}  // namespace Pebblegrid
