#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A hat box that falls, and goes at the first hit of its own colour. A goal counts every colour of it.
class Block_DropableColorBox : public Obstacle {
public:
  Block_DropableColorBox();

  std::string Parameter() const override { return ColorLetter(color); }
  Sprite GetMissionIcon(const ResourceObject& view) const override { return NamedSprite(view, ColorLetter(color)); }
  Sprite GetMaptoolIcon(const ResourceObject& view) const override { return GetMissionIcon(view); }
  /// Any text but a colour's letter gives red.
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_DropableColorBox, Block, color)
};

}  // namespace Pebblegrid
