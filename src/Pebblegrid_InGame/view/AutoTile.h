#pragma once

#include <vector>

#include "Pebblegrid_InGame/board/Direction.h"
#include "Pebblegrid_InGame/view/AutoTileSet.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {

class SlotObject;

/// The board's background and frame, and the mask that hides pieces outside its cells. It sits on the cell group.
///
/// It only decides which tile goes where. The tiles are drawn with the rest of the frame, so they are sharp at any
/// window size and cost nothing without a display.
class AutoTile : public Component {
public:
  using Type = AutoTileType;

  struct PlacedTile {
    Type type;
    /// The lower left corner, from that of the board.
    Vec2i corner;
  };

  bool HasTileSet(int idx) const { return idx >= 0 && idx < std::ssize(tileSets); }
  /// Frames the board manager's cells with tile set `idx`.
  void Initialize(Vec2i size, int idx);
  /// In the order they are drawn.
  const std::vector<PlacedTile>& Tiles() const { return tiles; }

  /// The shape that one cell adds to the mask.
  Sprite nullSprite;
  /// One for each difficulty.
  std::vector<AutoTileSet> tileSets;

  DESCRIBE(AutoTile, nullSprite, tileSets)

private:
  /// The bits of the directions in which there is open space: no cell, or a transparent one.
  static int GetDirectionState(const SlotObject& cell);
  /// The corner of the neighbour in that direction.
  static Vec2i GetCalibratedPosition(Direction direction, Vec2i pivot);
  void DrawOutline(Vec2i pos, int state);
  void DrawCenterSprite(Vec2i pos);
  void DrawConnectedOutline(Vec2i pos, int state);
  Sprite MakeMask(Vec2i size, const std::vector<const SlotObject*>& cells) const;

  int spriteIdx = 0;
  std::vector<PlacedTile> tiles;
  Ref<Node> background;
};

}  // namespace Pebblegrid
