#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A water balloon that splashes its four neighbours, as a special would, whenever it is hit or a match of its colour
/// is made beside it. Its parameter is the colour and one digit of hit points, as in "G2". Any other letter gives a
/// random colour, and there are no orange ones.
class Block_WaterBallon : public Obstacle {
public:
  Block_WaterBallon() : Obstacle({.id = "O20"}) {}

  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  Sprite GetMaptoolIcon(const ResourceObject& view) const override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnNearCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;

  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_WaterBallon, Block, color)

private:
  std::string BodyName(const ResourceObject& view) const;
  void Splash(const CrushInfo& splash) const;

  /// It is splashing, and takes no hit meanwhile.
  bool isActiving = false;
};

}  // namespace Pebblegrid
