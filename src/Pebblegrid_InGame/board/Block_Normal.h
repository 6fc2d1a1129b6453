#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// The coloured piece that matches are made of. When it goes it also hits the floor beneath it.
class Block_Normal final : public Block {
public:
  static constexpr std::string_view kId = "N";

  /// The names under which its view lists the bursts of the colours, by colour: the colour's letter and "-Crush".
  /// Every crushed piece asks, so they are written out rather than put together.
  static constexpr std::string_view kCrushEffectNames[] = {"R-Crush", "G-Crush", "B-Crush",
                                                           "Y-Crush", "P-Crush", "O-Crush"};
  /// A value that is no colour has red's.
  static std::string_view CrushEffectName(BlockColor color) {
    const auto index = static_cast<size_t>(color);
    return index < std::size(kCrushEffectNames) ? kCrushEffectNames[index] : kCrushEffectNames[0];
  }

  std::string BlockID() const override { return std::string(kId); }
  std::string Parameter() const override { return ColorLetter(color); }
  /// A colour's letter, or nothing for a random colour.
  bool IsValidParameter(const std::string& parameter) const override {
    return parameter.empty() || ParseEnum<BlockColor>(parameter).has_value();
  }
  Pebblegrid::Layer Layer() const override { return Layer::Block; }
  BlockPtr Clone() const override { return std::make_shared<Block_Normal>(*this); }
  using Block::IsEqualBlock;
  bool IsEqualBlock(const Block* other) const override;
  bool IsEqualBlock(const BlockKey& key) const override { return key.id == kId && key.parameter == Parameter(); }

  bool IsCommonBlock() const override { return true; }
  bool IsHaveCrushAnimation() const override { return true; }

  std::string CollectKey() const override;
  /// The collect key of a plain piece of that colour, and its colour's letter as its parameter has it. A blast reports
  /// hundreds of plain pieces in a frame, whose keys and parameters are compared rather than made for each.
  static const std::string& CollectKeyOf(BlockColor color);
  static std::string_view LetterOf(BlockColor color);
  int GetMissionWeight() const override;
  bool IsCountMissionByBoard() const override { return false; }
  bool IsCollectAnimationPlayable() const override { return true; }
  Sprite GetMissionIcon(const ResourceObject& view) const override;

  int MaptoolOrder() const override { return -1; }
  bool IsMapToolAutoTrackable() const override { return false; }
  bool IsLevelHideFromMapTool() const override { return true; }
  Sprite GetMaptoolIcon(const ResourceObject& view) const override { return GetMissionIcon(view); }

  /// Any text but a colour's letter gives a random colour.
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override {}

  float BeginCrushAnimation(const CrushInfo& info) override;
  void OnHide(const CrushInfo& info) override;
  Routine Merge(CrushInfo info) override;

  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_Normal, Block, color)

private:
  void LayerCrush(const SlotObject& cell, const CrushInfo& info);

  /// The template of the view that it was last shaped with, its own (`SetShape`), by its number among those that pieces
  /// have been shaped with; 0 for a view that the pool did not make. A blast hides hundreds of pieces in a frame, and
  /// each would otherwise read its view's cold lines only to learn which burst it names. Beside the colour, which the
  /// hide reads too.
  std::uint32_t shapedView = 0;
};

static_assert(std::size(Block_Normal::kCrushEffectNames) == kBlockColorCount);

}  // namespace Pebblegrid
