#pragma once

#include "Pebblegrid_InGame/obstacles/floors/WearingFloor.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Grass, which loses a stage whenever a piece is crushed on it. Red bricks grow more of it.
class Floor_Grass : public WearingFloor {
public:
  static constexpr int kFullLevel = 2;

  Floor_Grass() : WearingFloor("F1") {}

  std::string RelatedCollectBlockID() const override { return "O36"; }
  void SetShape(ResourceObject& view, Vec2i pos) override;
  Routine Crush(CrushInfo info) override;
  /// Grows back to its full height.
  void ResetLevel();
};

}  // namespace Pebblegrid
