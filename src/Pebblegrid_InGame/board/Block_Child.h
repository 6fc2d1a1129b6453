#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Stands for a larger piece in one of its other cells, and passes every question, tap and hit on to it.
class Block_Child final : public Block {
public:
  static constexpr std::string_view kId = "C1";

  void SetParent(BlockObject* owner);

  std::string BlockID() const override { return std::string(kId); }
  Pebblegrid::Layer Layer() const override { return layer; }
  BlockPtr Clone() const override { return std::make_shared<Block_Child>(*this); }
  using Block::IsEqualBlock;
  bool IsEqualBlock(const Block* other) const override;
  bool IsEqualBlock(const BlockKey& key) const override;

  bool IsChildBlock() const override { return true; }
  /// The owner moves the whole shape.
  bool IsDropable() const override { return false; }
  bool IsSearchable() const override;
  bool IsSwapable() const override;
  bool IsAttactedAtSlot() const override;
  bool IsCrushOnUserInput() const override;

  int GetMissionWeight() const override { return 0; }
  using Block::AddTargetWeight;
  void AddTargetWeight(BlockObject& target) override;
  /// What the owner adds lands in the owner's cell.
  bool WeighsOtherCells() const override { return true; }
  bool IsHideFromMapTool() const override { return true; }

  void OnInteract() override;
  Routine OnCrush(CrushInfo info) override;
  void OnNearCrush(CrushInfo info) override;
  void OnParentCrush(CrushInfo info) override;
  void OnParentMerge(CrushInfo info) override;

  Lease<BlockObject> parent;

private:
  Block* Owner() const;

  /// Remembered, so that a child that outlasts its owner by a frame still leaves the right layer.
  Pebblegrid::Layer layer = Layer::Block;
};

}  // namespace Pebblegrid
