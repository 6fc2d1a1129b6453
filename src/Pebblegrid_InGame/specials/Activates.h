#pragma once

#include "Platform/core/Describe.h"

namespace Pebblegrid {

/// What special pieces, their combinations and some obstacles set off. The catalogue has a template for each.
DESCRIBED_ENUM(Activates, None, Block_2x2_Crush, Block_BombSwitch_Crush, Block_LawnMower_Crush, Special_2x2,
               Special_4x1H, Special_4x1V, Special_4x1_4x1, Special_3x3, Special_3x3_3x3, Special_3x3_4x1,
               Special_2x2_3x3, Special_2x2_4x1H, Special_2x2_4x1V, Special_5x1, Common_BlockConvert_Normal_Top,
               Common_BlockConvert_Normal_All, Common_BlockConvert_Param_StageEnd,
               Ravelle_BlockConvert_BonusSystem = 1000, Ravelle_PumbleGift)

}  // namespace Pebblegrid
