#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large pond that nothing can hit. When `kFrogGoneEvent` is raised on a board without frogs, one leaps out of it
/// onto a cell nearby. The board itself never raises that event.
class Block_ChocolatePond : public Obstacle {
public:
  static constexpr const char* kFrogGoneEvent = "chocoFrogDespawn";

  Block_ChocolatePond();

  bool IsUnCrushable() const override { return true; }
  void OnJoinBoard() override;
  void OnLeaveBoard() override;
  Routine OnCrush(CrushInfo) override { co_return; }

private:
  void OnFrogGone(const std::string&);
  /// Null when no cell around it is free or holds an ordinary piece.
  SlotObject* PickLandingCell() const;
  Routine SpawnFrog(Ref<SlotObject> landing);

  bool isSpawning = false;
};

}  // namespace Pebblegrid
