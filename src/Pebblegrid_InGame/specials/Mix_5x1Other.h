#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A rainbow ball and another special: every piece of the commonest colour becomes that special, and they all go off.
class Mix_5x1Other final : public Mix {
  Routine ActivateCoroutine() override;
  bool IsAWildBlock() const;
  BlockKey GetNonWildBlock() const;
};

}  // namespace Pebblegrid
