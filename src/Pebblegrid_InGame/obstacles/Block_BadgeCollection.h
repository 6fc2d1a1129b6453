#pragma once

#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// One cell of a display case of badges. Cells of one group that touch, if only by a corner, are one case with one
/// frame. A hit takes the badge from a cell, and the case goes with its last badge.
class Block_BadgeCollection : public Obstacle {
public:
  Block_BadgeCollection() : Obstacle({.id = "O18"}) {}

  std::string Parameter() const override { return std::to_string(group); }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;
  void OnHide(const CrushInfo& info) override;

  int group = 0;

  DESCRIBE_DERIVED(Block_BadgeCollection, Block, group)

private:
  using Members = std::vector<std::shared_ptr<Block_BadgeCollection>>;

  /// The neighbour that way if it is of the same group, or null.
  std::shared_ptr<Block_BadgeCollection> FellowAt(Direction direction) const;
  void DrawFrame(ResourceObject& view) const;
  void RemoveBadge();
  /// Adds its fellows, and theirs in turn, depth first.
  void Gather(Members& members) const;
  void BreakGroupIfEmpty();

  /// The `Direction` flags of its fellows.
  unsigned filledDirection = 0;
  bool isBadgeExist = true;
};

}  // namespace Pebblegrid
