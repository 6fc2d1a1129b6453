#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A rainbow ball and a coloured piece: the two change places, and the ball clears that colour.
class Mix_5x1Normal final : public Mix {
  Routine ActivateCoroutine() override;
  Routine SwapCoroutine();
  bool IsAWildBlock() const;
};

}  // namespace Pebblegrid
