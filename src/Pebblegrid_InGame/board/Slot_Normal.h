/*
 * Answers the board's questions about a cell with constants: pieces can rest here, and a fall
 * through gaps ends here.
 */
#pragma once

#include "Pebblegrid_InGame/board/Slot.h"

namespace Pebblegrid {

/// The ordinary cell.
class Slot_Normal final : public Slot {
public:
  std::string SlotID() const override { return "N"; }
  int MaptoolOrder() const override { return -2; }
  bool IsTransparent() const override { return false; }
  bool IsBlockLocateable() const override { return true; }
};

}  // namespace Pebblegrid
