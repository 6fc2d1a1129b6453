#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A goal piece that nothing can hurt: hits pass through it to the floor, and it is collected when it comes to rest on
/// a cell that has none below.
class DescendingObstacle : public Obstacle {
public:
  Routine OnCrush(CrushInfo info) override;
  void OnStateChange(BlockState state) override;
  /// Homing effects go for the pieces that hold it up.
  void AddTargetWeight(BlockObject& target) override;
  bool WeighsOtherCells() const override { return true; }

protected:
  explicit DescendingObstacle(std::string_view id, std::string_view touchSound = {});
};

}  // namespace Pebblegrid
