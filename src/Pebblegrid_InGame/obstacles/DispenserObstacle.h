#pragma once

#include "Pebblegrid_InGame/obstacles/GoalEndObstacle.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// An obstacle that never wears down, but gives an item to its goal for every hit until that goal is met. Its view has
/// the item twice: as the sprite "mission" for the goal panel, and as the effect "collect" that flies there.
class DispenserObstacle : public GoalEndObstacle {
public:
  int GetMissionWeight() const override { return 1; }
  bool IsCountMissionByBoard() const override { return false; }
  bool IsTargetCountByLevel() const override { return false; }
  bool IsCollectAnimationPlayable() const override { return true; }
  Sprite GetMissionIcon(const ResourceObject& view) const override { return NamedSprite(view, "mission"); }
  Sprite GetCollectIcon(const ResourceObject&) const override { return {}; }
  Template GetCollectEffect(const ResourceObject& view) const override { return NamedEffect(view, "collect"); }
  bool IsLevelHideFromMapTool() const override { return true; }
  bool IsMapToolAutoTrackable() const override { return false; }

protected:
  using GoalEndObstacle::GoalEndObstacle;

  /// Counts one item now. It lingers at the piece for `delaySeconds`, and then flies straight to the goal.
  void GiveItem(float delaySeconds, Vec3 flightEndOffset = {});
};

}  // namespace Pebblegrid
