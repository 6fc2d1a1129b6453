#pragma once

#include "Pebblegrid_InGame/obstacles/DescendingObstacle.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid {

/// A letter that must be brought to the bottom of the board.
class Block_BringDown : public DescendingObstacle {
public:
  Block_BringDown();

  bool IsCollectAnimationPlayable() const override { return true; }
  Template GetCollectEffect(const ResourceObject& view) const override { return NamedEffect(view, "Collect"); }
  /// A post box that still stands will make more letters.
  std::string RelatedCollectBlockID() const override { return "O14"; }
  bool IsLevelHideFromMapTool() const override { return true; }
  bool IsMapToolAutoTrackingCountMultiply() const override { return false; }
};

}  // namespace Pebblegrid
