#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Two missiles: three take off.
class Mix_2x22x2 final : public Mix {
  Routine ActivateCoroutine() override;
};

}  // namespace Pebblegrid
