#pragma once

#include "Pebblegrid_InGame/obstacles/DescendingObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

struct EventInfo;

/// A frog that must be brought to the bottom, and that hops one cell up after every move unless it is about to fall.
class Block_Frog : public DescendingObstacle {
public:
  Block_Frog();

  int GetMissionWeight() const override { return 1; }
  bool IsCountMissionByBoard() const override { return false; }
  bool IsMapToolAutoTrackable() const override { return false; }
  void OnEnable() override;
  void OnHide(const CrushInfo& info) override;
  void OnJoinBoard() override;
  void OnLeaveBoard() override;

private:
  void OnMove(const EventInfo& info);
  /// One climb. The swap is null after a tap.
  Routine MoveTriggered(std::shared_ptr<SwapInfo> swapInfo);
  void DespawnTriggered(const EventInfo& info);
  void ReleaseTrigger();

  bool IsUpperBlockFrog() const;
  bool IsSwapContainsMine(const SwapInfo* swapInfo) const;
  /// Whether the cell is under the one that the climb began in.
  bool IsBelow(const SlotObject* cell) const;
  bool IsExpectToDrop(const SwapInfo* swapInfo) const;
  bool IsNeedToWait() const;
  /// Whether the play has ended or paused, or something else has moved the frog while it waited.
  bool IsClimbCalledOff() const;

  /// A climb is being prepared or waited for.
  bool isSwapping = false;
  /// The climb has put the frog in `Transform`.
  bool isHeld = false;
  bool isAnyDespawnBlockInLine = false;
  /// Where the climb leads, and where it began.
  Ref<SlotObject> path;
  Vec2i beforeMoveSlotIndex{0, 0};
};

}  // namespace Pebblegrid
