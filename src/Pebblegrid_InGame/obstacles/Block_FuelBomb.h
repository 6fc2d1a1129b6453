#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A large bomb that no hit harms. Broken fuel tanks fill it, and when it is full it crushes the whole board.
class Block_FuelBomb : public Obstacle {
public:
  static constexpr std::string_view kId = "O34";
  static constexpr int kDefaultBombCount = 12;

  Block_FuelBomb() : Obstacle({.id = kId, .footprint = Footprint::TwoByTwo, .isHitByNeighbours = false}) {}

  std::string Parameter() const override { return std::to_string(bombCount); }
  bool IsValidParameter(const std::string& parameter) const override;
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine OnCrush(CrushInfo) override { co_return; }

  /// Whether it has gone off, and takes no more fuel.
  bool IsSpent() const { return collectFuelCount >= Capacity(); }
  void AddFuel();

  /// The tanks that it takes to fill.
  int bombCount = kDefaultBombCount;

  DESCRIBE_DERIVED(Block_FuelBomb, Block, bombCount)

private:
  int Capacity() const { return std::max(bombCount, 1); }

  int collectFuelCount = 0;
};

}  // namespace Pebblegrid
