#pragma once

#include <vector>

#include "Pebblegrid_InGame/view/AutoTileSet.h"

namespace Pebblegrid {

/// The board's background and frame, and the mask that hides pieces outside its cells. It sits on the cell group.
class AutoTile : public Component {
public:
  using Type = AutoTileType;

  /// Frames the board manager's cells with tile set `idx`.
  void Initialize(Vec2i size, int idx);

  /// The shape that one cell adds to the mask.
  Sprite nullSprite;
  /// One for each difficulty.
  std::vector<AutoTileSet> tileSets;

  DESCRIBE(AutoTile, nullSprite, tileSets)
};

}  // namespace Pebblegrid
