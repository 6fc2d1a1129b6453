#pragma once

#include <memory>

#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/match/SwapInfo.h"
#include "Pebblegrid_InGame/specials/Activates.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// What two special pieces do when one is swapped onto the other. Its routine runs on the board manager, so it outlasts
/// the two pieces, and is all that keeps the combination alive.
class Mix : public std::enable_shared_from_this<Mix> {
public:
  virtual ~Mix() = default;

  /// Starts the combination. The pivot is the cell that the swap went to.
  virtual void Initialize(SlotObject* pivot, const SwapInfoPtr& swap, float delay);

  Ref<SlotObject> slot;
  /// A copy without its combination, since the two would keep each other alive.
  SwapInfoPtr swapInfo;
  float createDelay = 0;

protected:
  virtual Routine ActivateCoroutine() = 0;

  /// Locks both cells and slides the first piece onto the second, taking its floor along.
  Routine Open();
  Routine SwapAnimationCoroutine();
  /// Locks or unlocks the two cells.
  void SetStateTransform(bool isTransform);
  /// Removes both pieces. They count for the goals but do not fire.
  void DeletePieces();

  /// Whether the swap began with a piece of that id.
  bool IsPieceA(std::string_view id) const;
  /// The main piece of a cell, or the empty key.
  static BlockKey KeyAt(const SlotObject& cell);
  /// Lays the floor of one cell in the other, if that has none.
  static void CarryFloor(const SlotObject& from, SlotObject& to);
  /// Crushes the pivot and the four cells beside it, as a missile does when it takes off.
  void CrushPlus(BlockPtr source, BlockPtr floor) const;

  /// The whole of a combination that only sets off one activation made of lines.
  Routine FireLines(Activates key);
};

}  // namespace Pebblegrid
