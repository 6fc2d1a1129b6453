#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"

namespace Pebblegrid {

/// A floor that is worn away by the hits that get down to it. Matches beside it do nothing.
class WearingFloor : public HitPointObstacle {
public:
  using Block::AddTargetWeight;
  /// There is no point in aiming at it under an obstacle that would take the hit.
  void AddTargetWeight(BlockObject& target) override;

protected:
  /// The views and sounds have this many stages.
  static constexpr int kStageCount = 2;

  explicit WearingFloor(std::string_view id);

  /// The debris of the stage that is about to go.
  void ShowStageEffect() const;
  /// The end of a hit. A floor's going is never special and never hits its neighbours, whatever wore it away.
  void WearOff(const CrushInfo& info);
};

}  // namespace Pebblegrid
