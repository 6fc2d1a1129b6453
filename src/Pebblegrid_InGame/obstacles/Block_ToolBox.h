#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large tool box that gives up one tool to the goal for every direct hit.
class Block_ToolBox : public HitPointObstacle {
public:
  Block_ToolBox();

  bool IsValidParameter(const std::string& parameter) const override;
  bool CanCollect() const override { return false; }
  int GetMapToolAutoTrackingCount() const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

private:
  void ThrowTool(int tool) const;

  bool isBreaking = false;
};

}  // namespace Pebblegrid
