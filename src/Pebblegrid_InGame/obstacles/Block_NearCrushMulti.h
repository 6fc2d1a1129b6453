#pragma once

#include "Pebblegrid_InGame/obstacles/CoveredBox.h"

namespace Pebblegrid {

/// A box of four cookies, which go row by row from the upper left.
class Block_NearCrushMulti : public CoveredBox {
public:
  Block_NearCrushMulti();

  bool IsCountMissionByBoard() const override { return false; }
  void SetShape(ResourceObject& view, Vec2i pos) override;

private:
  void ShowItemEffect() const override;
};

}  // namespace Pebblegrid
