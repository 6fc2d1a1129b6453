#pragma once

#include "Pebblegrid_InGame/obstacles/HitPointObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A flower box, two cells by two. The first hit opens its doors, each further one releases one of ten flowers for the
/// sunflower goal, and the last leaves a sunflower in each of its cells. Every cell that an action reaches is a hit.
class Block_SunFlowerBox : public HitPointObstacle {
public:
  Block_SunFlowerBox();

  bool IsIdCrush() const override { return false; }
  std::string CollectKey() const override;
  bool CanCollect() const override { return false; }
  bool IsCountMissionByBoard() const override { return false; }
  bool IsHideFromMissionRegister() const override { return true; }
  using Block::GenerateAdvanceBlockIdInfo;
  AdvanceInfo GenerateAdvanceBlockIdInfo() const override;
  using Block::AddTargetWeight;
  void AddTargetWeight(BlockObject& target) override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;
  void OnDamaged(const CrushInfo& info, int power) override;

private:
  static constexpr int kNoCrush = -1;

  /// Static, since it outlasts the box.
  static Routine CreateSunFlower(Vec2i pos, std::string id);

  void OpenCap();
  void CrushFlower(CrushInfo info);
  void ShowFlowerLeaving(int number) const;
  void BreakIntoSunflowers(const CrushInfo& info);

  /// The action that opened the doors releases no flower.
  int openCapCrushID = kNoCrush;
};

}  // namespace Pebblegrid
