#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large post box that, when it breaks, throws three letters into the top rows and adds them to the mail goal.
class Block_PostBox : public HitPointObstacle {
public:
  Block_PostBox();

  bool IsLevelHideFromMapTool() const override { return true; }
  AdvanceInfo GenerateAdvanceBlockIdInfo() const override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
