#pragma once

#include "Pebblegrid_InGame/specials/Booster.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Hits the chosen cell once.
class Hammer final : public Booster {
public:
  Routine ActivateCoroutine() override;

  /// Seconds until the blow lands.
  float delayTime = 0;

  DESCRIBE_DERIVED(Hammer, Booster, delayTime)
};

}  // namespace Pebblegrid
