#pragma once

#include "Pebblegrid_InGame/board/Slot.h"

namespace Pebblegrid {

/// A gap in the board. Unlike a hole, it lets pieces fall straight through.
class Slot_Transparent final : public Slot {
public:
  std::string SlotID() const override { return "T"; }
  int MaptoolOrder() const override { return -1; }
  bool IsCommonSlot() const override { return false; }
  bool IsSwapable() const override { return false; }
  bool IsFirstBlockCreateSlot() const override { return false; }
  bool IsTransparent() const override { return true; }
  bool IsBlockLocateable() const override { return false; }
  std::span<const Direction> GetDropTargetPos() const override;

  /// The cell below the gap, or null when the column ends first.
  SlotObject* NotTransparentSlot();

private:
  Ref<SlotObject> notTransparentSlot;
};

}  // namespace Pebblegrid
