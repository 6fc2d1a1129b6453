#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A rope that ties a piece to its cell and takes the hits meant for it. The piece can still complete a match.
class Block_Rope : public HitPointObstacle {
public:
  Block_Rope();

  bool IsConvertable() const override { return false; }
  bool IsMergeAnimationPlayable() const override { return false; }
  void OnMerge(CrushInfo info) override { Start(OnCrush(std::move(info))); }
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
