#pragma once

#include "Pebblegrid_InGame/specials/SweepBooster.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Sweeps the chosen row from the left. Its object stands in the middle of that row.
class Darts final : public SweepBooster {
public:
  void SetTransform(SlotObject* chosen) override;
  Routine ActivateCoroutine() override;
};

}  // namespace Pebblegrid
