#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Event.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A bottle that gives a sweet for every hit. All the bottles break when the goal's last sweet has landed.
class Block_CandyBottle : public Obstacle {
public:
  Block_CandyBottle() : Obstacle({.id = "O16"}) {}

  bool IsCollectAnimationPlayable() const override { return true; }
  /// Its goal counts sweets, so the number of bottles says nothing about it.
  bool IsMapToolAutoTrackable() const override { return false; }
  Sprite GetMissionIcon(const ResourceObject& view) const override { return NamedSprite(view, "mission"); }
  void OnJoinBoard() override;
  void OnLeaveBoard() override { collectSubscription.Cancel(); }
  Routine Crush(CrushInfo info) override;
  void OnHide(const CrushInfo& info) override;

private:
  Routine LeaveIfGoalIsMet();

  Subscription collectSubscription;
  bool isRegisterDestroy = false;
};

}  // namespace Pebblegrid
