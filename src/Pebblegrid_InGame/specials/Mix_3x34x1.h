#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A bomb and a rocket: they clear several rows and columns.
class Mix_3x34x1 final : public Mix {
  Routine ActivateCoroutine() override { return FireLines(Activates::Special_3x3_4x1); }
};

}  // namespace Pebblegrid
