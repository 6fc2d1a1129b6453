#pragma once

#include "Pebblegrid_InGame/obstacles/Obstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// A grille that keeps the piece under it out of swaps, matches and conversions, and that only a special breaks.
/// Pieces still fall through it.
class Overlay_Vent : public Obstacle {
public:
  Overlay_Vent();

  bool IsSearchable() const override { return false; }
  bool IsConvertable() const override { return false; }
  bool IsLevelHideFromMapTool() const override { return true; }

  void Initialize(BlockObject* object, const std::string& parameter) override;
  /// A special's hit counts at once.
  Routine OnCrush(CrushInfo info) override;
  Routine Crush(CrushInfo info) override;
};

}  // namespace Pebblegrid
