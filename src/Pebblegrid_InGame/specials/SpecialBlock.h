#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Platform/core/Routine.h"

namespace Platform {
class Node;
}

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

  /// What a piece that is used up at once does with its position and the request that set it off.
  using Fire = void (*)(Vec2i pos, const CrushInfo& info);
  /// What such a piece fires, held back by a `FireHold`.
  struct HeldFire {
    Fire fire = nullptr;
    Vec2i pos{0};
    const CrushInfo* info = nullptr;
    void operator()() const { fire(pos, *info); }
  };
  /// While one lives, a piece that goes off at once with this very request leaves its cell as ever, but what it fires
  /// waits in `held`, in the order the pieces went off, for the caller to fire once its crushes are over. A colour
  /// special sets off hundreds of bombs in a frame, and a bomb's leaving and its blast's opening, one bomb after the
  /// other, run through far more code than the processor's instruction cache holds; all the leavings first and then
  /// all the blasts each stay in it. The request must outlast the held fire.
  class FireHold {
  public:
    FireHold(const CrushInfo& info, std::vector<HeldFire>& held);
    FireHold(const FireHold&) = delete;
    FireHold& operator=(const FireHold&) = delete;
    ~FireHold();

  private:
    const CrushInfo* outerInfo;
    std::vector<HeldFire>* outerHeld;
  };

protected:
  /// The name of its shadow among the parts of its view.
  virtual std::string_view ShadowName() const { return "Shadow"; }
  /// Null when the view has no part of that name.
  static Node* ViewPart(const ResourceObject& view, std::string_view name);

  /// The crush of a piece that is used up at once: it is deleted, and `fire` is told its position. When one of its own
  /// kind has hit it, that happens `chainDelay` later, so that the eye can follow a chain. Its cell's spawner is held
  /// back as long in either case.
  Routine Detonate(CrushInfo info, float chainDelay, Fire fire);
  /// The `CrushAtOnce` of such a piece: the same as `Detonate`, on the spot, for every hit but a chain's.
  bool DetonateAtOnce(const CrushInfo& info, float chainDelay, Fire fire);

  /// For a piece that stays while its activation works: it keeps its cell, unseen and locked, until `ReleaseCell`.
  void HideAndHoldCell();
  void ReleaseCell();

private:
  Routine SetIdleStateCoroutine();
  /// Whether one of its own kind has hit it, which makes it wait before it goes off.
  bool IsChainedBy(const CrushInfo& info) const;
  void GoOff(const CrushInfo& info, float chainDelay, Fire fire);

  Ref<SlotObject> heldCell;
};

}  // namespace Pebblegrid
