#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/board/EventInfo.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large box of four bulbs that light up in another colour after every move. A hit of the lit colour puts one out.
class Block_BulbBox : public Obstacle {
public:
  Block_BulbBox();

  /// Written for the level file, but never read: every box starts with four bulbs.
  std::string Parameter() const override { return std::to_string(level); }
  bool CanCollect() const override { return false; }
  int GetMissionWeight() const override { return 1; }
  int GetMapToolAutoTrackingCount() const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnJoinBoard() override;
  void OnLeaveBoard() override;
  Routine Crush(CrushInfo info) override;

private:
  void OnMove(const EventInfo& info);
  Routine ChangeColor();
  void FadeBulbs(float alpha, float seconds) const;
  void ShowBulbs();

  BlockColor color = BlockColor::R;
  bool isColorChanging = false;
};

}  // namespace Pebblegrid
