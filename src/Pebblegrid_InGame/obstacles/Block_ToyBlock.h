#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A coloured brick that falls and swaps. Of the matches beside it, only those of its colour wear it down. Its
/// parameter is the colour and one digit of hit points, as in "R2".
class Block_ToyBlock : public Obstacle {
public:
  Block_ToyBlock();

  std::string Parameter() const override { return ColorLetter(color) + std::to_string(level); }
  bool IsValidParameter(const std::string& parameter) const override;
  /// Two are equal when colour and hit points agree, but a goal counts them all.
  using Block::IsEqualBlock;
  bool IsEqualBlock(const Block* other) const override { return other && IsEqualBlock(BlockKey(*other)); }
  bool IsEqualBlock(const BlockKey& key) const override { return key == BlockKey(*this); }
  using Block::IsEqualBlockInMissionInfo;
  bool IsEqualBlockInMissionInfo(const Block* other) const override { return Block::IsEqualBlock(other); }
  bool IsEqualBlockInMissionInfo(const BlockKey& key) const override { return Block::IsEqualBlock(key); }
  bool IsLevelHideFromMapTool() const override { return true; }
  Sprite GetMaptoolIcon(const ResourceObject& view) const override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_ToyBlock, Block, color)
};

}  // namespace Pebblegrid
