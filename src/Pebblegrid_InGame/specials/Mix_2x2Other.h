#pragma once

#include "Pebblegrid_InGame/specials/Mix.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A missile and a rocket or bomb: it carries the other to where that does most good.
class Mix_2x2Other final : public Mix {
  Routine ActivateCoroutine() override;
  bool IsA2x2Block() const;
  BlockKey GetNon2x2Block() const;
};

}  // namespace Pebblegrid
