#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// A casket that falls and swaps. A direct hit opens it; then any hit breaks it, and its jewel flies to the goal.
class Block_JewelBox : public HitPointObstacle {
public:
  Block_JewelBox();

  bool IsCollectAnimationPlayable() const override { return true; }
  /// The jewel flies as the trail of a flight that has no icon.
  Sprite GetCollectIcon(const ResourceObject&) const override { return {}; }
  Template GetCollectEffect(const ResourceObject& view) const override { return NamedEffect(view, "Collect"); }
  void OnInteract() override;
  void OnNearCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;
  /// It has reported its jewel by the time that it is destroyed.
  void InvokeCrushEvent(const CrushInfo*) override {}

private:
  void CollectJewel();
};

}  // namespace Pebblegrid
