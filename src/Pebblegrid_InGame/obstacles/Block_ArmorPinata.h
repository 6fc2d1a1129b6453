#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large falling pinata. Matches beside it count only once a direct hit has taken its armour off.
class Block_ArmorPinata : public HitPointObstacle {
public:
  Block_ArmorPinata();

  void OnNearCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
