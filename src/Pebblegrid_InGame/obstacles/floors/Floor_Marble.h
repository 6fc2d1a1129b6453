#pragma once

#include "Pebblegrid_InGame/obstacles/floors/WearingFloor.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A marble slab that only specials can crack.
class Floor_Marble : public WearingFloor {
public:
  Floor_Marble() : WearingFloor("F3") {}

  /// A special's hit counts at once, and however often its action reaches the cell.
  Routine OnCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
