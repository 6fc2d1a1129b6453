#pragma once

#include "Pebblegrid_InGame/specials/SpecialBlock.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The rocket, made from four in a line. It clears its row or its column.
class Block_4x1 final : public SpecialBlock {
public:
  static constexpr std::string_view kId = "S1";

  /// The way that it fires.
  DESCRIBED_NESTED_ENUM(Type, H, V)

  std::string BlockID() const override { return std::string(kId); }
  std::string Parameter() const override;
  BlockPtr Clone() const override;
  using Block::IsEqualBlock;
  bool IsEqualBlock(const Block* other) const override { return other && IsEqualBlock(BlockKey(*other)); }
  bool IsEqualBlock(const BlockKey& key) const override { return key.id == kId && key.parameter == Parameter(); }
  Sprite GetMaptoolIcon(const ResourceObject& view) const override;

  /// Any text but "H" or "V" gives a random one of the two.
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;

  Type type = Type::H;

  DESCRIBE_DERIVED(Block_4x1, Block, type)

private:
  std::string_view ShadowName() const override;
};

}  // namespace Pebblegrid
