#pragma once

#include "Pebblegrid_InGame/obstacles/GoalEndObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A toaster that nothing removes. Hits charge it, and at every third it throws toast that turns three pieces orange.
/// When the level has all the orange pieces that its goal asks for, every toaster closes.
///
/// Its parameter is the number of hits before its first pop.
class Block_Toast : public GoalEndObstacle {
public:
  Block_Toast();
  Block_Toast(const Block_Toast& original) : GoalEndObstacle(original), virtualLevel(original.level) {}

  std::string Parameter() const override { return std::to_string(level); }
  bool IsUnCrushable() const override { return true; }
  bool CanCollect() const override { return false; }
  bool IsHideFromMissionRegister() const override { return true; }
  using Block::AddTargetWeight;
  void AddTargetWeight(BlockObject& target) override;

  void Initialize(BlockObject* object, const std::string& parameter) override;
  void OnEnable() override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  void OnInteract() override;
  Routine Crush(CrushInfo info) override;
  /// Charges it and leaves `level` alone, which only says whether it is still hit.
  void ReduceHp(CrushInfo& info) override;

private:
  void OnEnd() override { Start(StateChange()); }

  /// How many orange pieces may still be made; nothing when the level keeps no count of them.
  std::optional<int> DropsLeft() const;
  bool IsDropRemains() const { return DropsLeft().value_or(0) > 0; }
  bool HasRunOut() const { return DropsLeft().value_or(1) <= 0; }
  /// The hits since its last pop, as its animations count them: from 0 to 3.
  int Heat() const;
  Routine SpawnToast();
  Routine StateChange();

  /// The hits that are left before the next pop.
  int virtualLevel;
  bool isEnd = false;
  bool isAnimating = false;
  BlockKey missionKey{"N", "O"};
};

}  // namespace Pebblegrid
