#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"

namespace Pebblegrid {

/// An obstacle whose parameter is its hit points, and whose view has a sprite named after each count. A parameter that
/// is not a number gives none, and such a piece stays on the board for good.
class HitPointObstacle : public Obstacle {
public:
  std::string Parameter() const override { return std::to_string(level); }
  void Initialize(BlockObject* object, const std::string& parameter) override;
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Sprite GetMaptoolIcon(const ResourceObject& view) const override;

protected:
  using Obstacle::Obstacle;

  /// The end of a hit: breaks the piece if it has no hit points left, and otherwise shows its new stage.
  void BreakOrShowStage(const CrushInfo& info);
};

}  // namespace Pebblegrid
