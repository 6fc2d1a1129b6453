#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// A large gift box, with or without a door, whose curtains open hit by hit on a teddy bear.
class Block_TeddyBearBox : public HitPointObstacle {
public:
  Block_TeddyBearBox();

  std::string Parameter() const override { return isReal ? "O" : "X"; }
  bool IsCollectAnimationPlayable() const override { return true; }
  bool IsLevelHideFromMapTool() const override { return true; }
  /// The bear flies as the trail of a flight that has no icon.
  Sprite GetCollectIcon(const ResourceObject&) const override { return {}; }
  Template GetCollectEffect(const ResourceObject& view) const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;
  void InvokeCrushEvent(const CrushInfo* crush) override;

  /// Whether it has a door, which takes two more hits.
  bool isReal = false;

  DESCRIBE_DERIVED(Block_TeddyBearBox, Block, isReal)

private:
  void PlayCrushSound() const;
  void CreateCrushEffect() const;
  void PlayCrushAnimation() const;
};

}  // namespace Pebblegrid
