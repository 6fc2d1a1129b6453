#pragma once

#include "Pebblegrid_InGame/board/SlotObject.h"
#include "Pebblegrid_InGame/specials/SweepBooster.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Sweeps the chosen column from the bottom; nothing falls in the column meanwhile. Its object stands in the middle
/// of that column.
class Roller final : public SweepBooster {
public:
  void SetTransform(SlotObject* chosen) override;
  Routine ActivateCoroutine() override;

private:
  /// From the bottom up, with null for each hole.
  std::vector<SlotObject*> Column() const;
  void SetColumnState(SlotObject::SlotState state) const;
};

}  // namespace Pebblegrid
