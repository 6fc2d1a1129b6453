#pragma once

#include <vector>

#include "Pebblegrid_InGame/board/BlockObject.h"
#include "Platform/core/OrderedMap.h"

namespace Pebblegrid {

/// The new arrangement of one shuffle: it picks the pieces up, plants a move and deals the rest, a pass at a time.
/// Only the cells' contents change; the pieces stay where they are drawn.
class ShuffleDeal {
public:
  using Pieces = std::vector<Lease<BlockObject>>;

  /// Each cell must hold a piece on its main layer, and stay locked while the deal lasts.
  explicit ShuffleDeal(std::vector<SlotObject*> cells);
  ShuffleDeal(const ShuffleDeal&) = delete;
  ShuffleDeal& operator=(const ShuffleDeal&) = delete;
  ~ShuffleDeal();

  /// Whether a deal has picked its pieces up: until it ends, the board lists pieces that stand in no cell.
  static bool IsAnyUnderWay() { return underWay > 0; }

  /// Picks three equal pieces and the cells that put them one swap from a match. False when there are none. With
  /// `isPartnerNeeded`, the cell that the swap fills is dealt a piece too, so that the move can surely be played.
  bool ChooseMove(bool isPartnerNeeded);
  /// Takes every piece out of its cell and puts those three in theirs.
  void PlantMove();
  /// Fills cells until no piece that is left fits the next one. A pass that can place nothing starts the deal over.
  void FillPass(bool avoidMatches);
  bool IsDone() const { return remainSlots.empty() || remainBlocks.empty(); }

  /// Equal pieces together.
  Pieces AllPieces() const;

private:
  bool PlaceOne(bool avoidMatches);
  void StartOver();
  void LeaveOutMove();

  std::vector<SlotObject*> originSlots;
  /// By their parameter.
  OrderedMap<std::string, Pieces> blocks;
  /// The pieces and the cells of the planted move.
  Pieces randomPicked;
  std::vector<SlotObject*> hintableSlots;
  Pieces remainBlocks;
  /// The next to be filled comes first.
  std::vector<SlotObject*> remainSlots;
  /// Whether this pass has placed a piece; planting the move counts for the first.
  bool isReduced = true;
  /// Whether `PlantMove` has picked the pieces up, so that this deal counts in `underWay` until it ends.
  bool isUnderWay = false;
  static inline int underWay = 0;
};

}  // namespace Pebblegrid
