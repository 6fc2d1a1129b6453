#pragma once

#include "Pebblegrid_InGame/obstacles/QuarteredObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A rack of four coloured cups. A hit breaks one of its colour, and each cup counts for the goal.
class Block_ColorPotion : public QuarteredObstacle {
public:
  Block_ColorPotion();

  bool CanCollect() const override { return false; }
  int GetMissionWeight() const override { return 1; }
  Sprite GetMissionIcon(const ResourceObject& view) const override { return NamedSprite(view, "mission"); }
  bool IsLevelHideFromMapTool() const override { return true; }
  int GetMapToolAutoTrackingCount() const override { return static_cast<int>(UnbrokenQuarters().size()); }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;

private:
  std::string BrokenSpriteName(BlockColor) const override { return "None"; }
  std::vector<int> CupsBrokenBy(const CrushInfo& info) const;
  void RattleCups() const;
};

}  // namespace Pebblegrid
