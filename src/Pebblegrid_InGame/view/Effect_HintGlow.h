#pragma once

#include "Pebblegrid_InGame/view/Effect_FollowTarget.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The glow under a hinted piece. It follows the piece and ends with the hint, or after `despawndelay`.
class Effect_HintGlow : public Effect_FollowTarget {
public:
  Routine ActivateCoroutine() override;
};

}  // namespace Pebblegrid
