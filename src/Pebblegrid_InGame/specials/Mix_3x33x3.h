#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Two bombs: they swell into one with a far wider blast.
class Mix_3x33x3 final : public Mix {
  Routine ActivateCoroutine() override;
};

}  // namespace Pebblegrid
