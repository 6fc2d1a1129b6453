#pragma once

#include "Pebblegrid_InGame/obstacles/PatchObstacle.h"
#include "Platform/core/Routine.h"

namespace Pebblegrid {

/// Slime, which keeps the piece under it out of swaps and matches until any hit or neighbouring match clears it.
/// Pieces still fall through it.
class Overlay_Slime : public PatchObstacle {
public:
  Overlay_Slime();

  bool IsSearchable() const override { return false; }
  /// As the highest piece under it.
  bool IsDropable() const override;
  std::string RelatedCollectBlockID() const override { return "O40"; }

  Routine Crush(CrushInfo info) override;
  void OnHide(const CrushInfo& info) override;
};

}  // namespace Pebblegrid
