#pragma once

#include <memory>
#include <span>
#include <string>

#include "Pebblegrid_InGame/board/CrushInfo.h"
#include "Pebblegrid_InGame/board/Direction.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

class BlockObject;
class SlotObject;

/// The rules of one cell: how hits and taps reach its pieces, and how it passes them down. What it holds and where it
/// stands belong to its `SlotObject`.
class Slot : public std::enable_shared_from_this<Slot> {
public:
  virtual ~Slot() = default;

  virtual void Initialize(SlotObject* object);
  virtual std::string SlotID() const = 0;
  virtual std::string ResourceKey() const { return SlotID(); }
  /// Without the namespace, as in "Slot_Normal".
  const std::string& ClassName() const;
  virtual int MaptoolOrder() const { return 0; }

  /// An ordinary playing cell, which floors may spread into and effects may aim at.
  virtual bool IsCommonSlot() const { return true; }
  virtual bool IsSwapable() const { return true; }
  /// Whether it gets a random piece when the level gives it none.
  virtual bool IsFirstBlockCreateSlot() const { return true; }
  /// A gap that pieces fall through but never rest in.
  virtual bool IsTransparent() const = 0;
  virtual bool IsBlockLocateable() const = 0;
  virtual bool CanAttachBlock([[maybe_unused]] const BlockObject& piece) const { return true; }
  virtual void AddTargetWeight([[maybe_unused]] SlotObject& target) {}

  /// The same as its cell's `SlotObject::OnCrush`: kinds of cell differ in how they pass pieces on, not in how a hit
  /// reaches them.
  void OnCrush(const CrushInfo& info, bool forceSpread = false);
  virtual void OnNearCrush(const CrushInfo& info);
  /// Fires the pieces that answer to a tap, which costs a move.
  virtual void OnClick();
  /// Lays the crush's floor here after its delay; with `forceSpread`, even under an obstacle.
  Routine Spread(CrushInfo info, bool forceSpread);
  void SpreadNow(const CrushInfo& info, bool forceSpread);

  /// The neighbours that it takes pieces from.
  virtual std::span<const Direction> GetDropTargetPos() const;
  /// Hands on a piece that is falling through, if there is anywhere to go.
  virtual bool PassToNextSlot(BlockObject* piece);
  /// Sets the resting pieces of `cell`, its own cell, falling if there is room to go to. The board's late pass asks
  /// once a frame while the cell is offered room, holds a main piece, is stable, and has waited long enough, and
  /// hands over the cell it holds: hundreds are asked in a frame, and reaching each through `obj` read one more place
  /// in memory. What it does must follow from the pieces and locks of the board alone: once it has changed nothing,
  /// the pass does not ask again until one of those has changed (`SlotObject::BoardChanges`).
  void OnDrop(SlotObject& cell);

  Ref<SlotObject> obj;
};
using SlotPtr = std::shared_ptr<Slot>;

}  // namespace Pebblegrid
