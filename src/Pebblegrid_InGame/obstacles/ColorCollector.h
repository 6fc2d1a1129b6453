#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_InGame/level/GameState.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

struct CollectInfo;

/// An obstacle that no hit touches. It takes in the pieces of its colour that are collected anywhere on the board, and
/// `level` is how many it still wants. The game does not stop while pieces fly to it or while it goes, so that what
/// the last move earned through it still counts.
class ColorCollector : public Obstacle {
public:
  bool IsSearchable() const override { return false; }
  using Block::AddTargetWeight;
  /// Homing effects go for the pieces that feed it.
  void AddTargetWeight(BlockObject& target) override;
  bool WeighsOtherCells() const override { return true; }
  void OnJoinBoard() override;
  void OnLeaveBoard() override;
  Routine OnCrush(CrushInfo) override { co_return; }

  /// Whether it has had its fill, counting the pieces that are still flying to it.
  bool IsClear() const { return isClear; }

  BlockColor color = BlockColor::R;

protected:
  ColorCollector(std::string_view id, Pebblegrid::Layer layer);
  ColorCollector(const ColorCollector& original) : Obstacle(original), color(original.color) {}

  /// The count as the player sees it, which goes down as the pieces land.
  int ShownCount() const { return std::max(level, 0) + effectCount; }
  virtual Vec3 FlightTarget() const = 0;
  /// After the last, the kind must remove itself.
  virtual void OnFlightLanded(bool isLast) = 0;

private:
  void Collect(const CollectInfo& info);
  void EndFlight();

  bool isClear = false;
  /// The pieces that are flying to it.
  int effectCount = 0;
  std::string targetCollectKey;
  StopHold stopHold;
};

}  // namespace Pebblegrid
