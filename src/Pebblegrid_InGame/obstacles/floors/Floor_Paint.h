#pragma once

#include "Pebblegrid_InGame/obstacles/PatchObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Paint, which nothing removes. The board copies it into the cells of every crush that has touched it, and each cell
/// that is painted during play counts for the goal.
class Floor_Paint : public PatchObstacle {
public:
  Floor_Paint();

  bool IsSpread() const override { return true; }
  bool IsUnCrushable() const override { return true; }
  bool IsSearchable() const override { return false; }
  bool IsMapToolAutoTrackingCountMultiply() const override { return false; }
  bool IsMapToolAutoTrackingOnlyCountLogic() const override { return true; }

  using Block::GenerateAdvanceBlockIdInfo;
  AdvanceInfo GenerateAdvanceBlockIdInfo(const Mission& mission) const override;
  /// These two steer homing effects away from painted cells and towards those that can take paint.
  void AddTargetWeight(BlockObject& target) override;
  void AddTargetWeight(const Mission& mission) override;
  bool WeighsForGoal() const override { return true; }

  void OnEnable() override;
  Routine OnCrush(CrushInfo) override { co_return; }
  bool IgnoresHits() const override { return true; }
  Routine Crush(CrushInfo) override { co_return; }
};

}  // namespace Pebblegrid
