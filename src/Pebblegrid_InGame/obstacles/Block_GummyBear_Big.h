#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large gummy bear that bursts at the first hit into four small ones, which take the places of coloured pieces.
/// Only those count for a goal.
class Block_GummyBear_Big : public Obstacle {
public:
  Block_GummyBear_Big();

  bool IsConvertable() const override { return false; }
  std::string CollectKey() const override;
  bool IsLevelHideFromMapTool() const override { return true; }
  bool IsHideFromMissionRegister() const override { return true; }
  void AddTargetWeight(BlockObject& target) override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
