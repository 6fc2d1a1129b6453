#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/level/GameState.h"
#include "Pebblegrid_InGame/obstacles/Facing.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"

namespace Pebblegrid {

struct CollectInfo;

/// A mower, two cells long, that no hit reaches. It takes in the pieces of its colour that are crushed anywhere on the
/// board, and drives off across the board once it has had `level` of them. Its parameter reads like "U-R-10".
class Block_LawnMower : public Obstacle {
public:
  using Direction = Facing;

  Block_LawnMower();

  std::string Parameter() const override;
  bool IsAttactedAtSlot() const override { return true; }
  bool IsSearchable() const override { return false; }
  std::vector<Vec2i> InitialShape() const override { return {{0, 0}, StepOf(direction)}; }
  /// Homing effects go for the pieces of its colour.
  void AddTargetWeight(BlockObject& target) override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  void OnJoinBoard() override;
  void OnLeaveBoard() override;
  Routine OnCrush(CrushInfo) override { co_return; }
  Routine Crush(CrushInfo info) override;

  /// Whether it has had its fill, counting the pieces that are still flying to it.
  bool IsClear() const { return isClear; }

  Direction direction = Direction::U;
  BlockColor color = BlockColor::R;

  DESCRIBE_DERIVED(Block_LawnMower, Block, direction, color)

private:
  void Collect(const CollectInfo& info);
  void OnFlightEnd();
  void SetDirection(ResourceObject& view) const;
  void CreateCollectEffect() const;

  bool isClear = false;
  /// The pieces that are flying to it. The game does not stop before they have landed.
  int effectCount = 0;
  StopHold flightHold;
  std::string targetCollectKey;
};

}  // namespace Pebblegrid
