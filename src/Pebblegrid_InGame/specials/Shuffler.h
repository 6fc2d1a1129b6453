#pragma once

#include "Pebblegrid_InGame/specials/Booster.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Deals the pieces of the board anew. Its object stands in the middle of the board.
class Shuffler final : public Booster {
public:
  void SetTransform(SlotObject* chosen) override;
  Routine ActivateCoroutine() override;

  /// Seconds until the shuffle begins.
  float delayTime = 0;

  DESCRIBE_DERIVED(Shuffler, Booster, delayTime)
};

}  // namespace Pebblegrid
