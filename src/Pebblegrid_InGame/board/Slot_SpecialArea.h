#pragma once

#include "Pebblegrid_InGame/board/Slot.h"

namespace Pebblegrid {

/// Plays like an ordinary cell, and shows icons of what its spawner drops.
class Slot_SpecialArea final : public Slot {
public:
  void Initialize(SlotObject* object) override;
  std::string SlotID() const override { return "S"; }
  bool IsTransparent() const override { return false; }
  bool IsBlockLocateable() const override { return true; }
};

}  // namespace Pebblegrid
