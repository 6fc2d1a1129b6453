#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A gift box that only matches of its own colour, specials and boosters unwrap.
class Block_ColorBox : public Obstacle {
public:
  Block_ColorBox();

  /// The colour's letter and one digit, as in "R2". A shorter text, or an orange box, reads as "R1".
  std::string Parameter() const override;
  bool IsValidParameter(const std::string& parameter) const override;
  Sprite GetMaptoolIcon(const ResourceObject& view) const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_ColorBox, Block, color)
};

}  // namespace Pebblegrid
