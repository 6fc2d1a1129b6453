#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large framed photo whose glass goes in three hits.
class Block_WeddingPhotoFrame : public HitPointObstacle {
public:
  Block_WeddingPhotoFrame();

  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
