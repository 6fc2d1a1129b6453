#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Two rockets: they clear the row and the column.
class Mix_4x14x1 final : public Mix {
  Routine ActivateCoroutine() override { return FireLines(Activates::Special_4x1_4x1); }
};

}  // namespace Pebblegrid
