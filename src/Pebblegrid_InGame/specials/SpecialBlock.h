#pragma once

#include "Pebblegrid_InGame/board/Block.h"

namespace Pebblegrid {

/// The reward for a large match. It falls and swaps like any piece, and sets off an activation when it is tapped, moved
/// or hit.
class SpecialBlock : public Block {
public:
  Pebblegrid::Layer Layer() const override { return Layer::Block; }
  bool IsCommonBlock() const override { return true; }
  bool IsCrushOnUserInput() const override { return true; }

  int GetMissionWeight() const override { return 1; }
  bool IsCountMissionByBoard() const override { return false; }
  bool IsLevelHideFromMapTool() const override { return true; }
  bool IsMapToolAutoTrackable() const override { return false; }

  void OnEnable() override;
  void OnDespawn() override;
  void MixAnimation(const SwapInfo& swapInfo) override;

protected:
  /// The name of its shadow among the parts of its view.
  virtual std::string_view ShadowName() const { return "Shadow"; }

  /// How a piece that is used up at once begins its crush. When one of its own kind has hit it, it goes off
  /// `chainDelay` later, so that a chain is seen as one; its cell's spawner is held back as long. Then it is deleted.
  Routine BurnFuse(CrushInfo info, float chainDelay);

  /// For a piece that stays while its activation works: it keeps its cell, unseen and locked, until `ReleaseCell`.
  void HideAndHoldCell();
  void ReleaseCell();

private:
  Routine SetIdleStateCoroutine();

  Ref<SlotObject> heldCell;
};

}  // namespace Pebblegrid
