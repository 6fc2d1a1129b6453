#pragma once

#include "Pebblegrid_InGame/board/Block.h"
#include "Platform/scene/Node.h"

namespace Pebblegrid {
struct ObjectContainer;
}

namespace Pebblegrid::Maptool {

/// A piece on the edited board, shown by the same view as in play.
class MaptoolBlock : public Component {
public:
  /// Takes the piece as its own.
  void Init(BlockPtr piece, Vec2i origin, const ObjectContainer& container);
  void ChangePos(Vec2i origin) { Pos = origin; }
  /// The cells that it covers.
  std::vector<Vec2i> Cells() const;

  BlockPtr BlockInfo;
  /// The cell that its shape is counted from.
  Vec2i Pos{0, 0};
  /// Empty for a kind that has no view.
  Ref<ResourceObject> resourceObj;

private:
  void OnEnable() override { ShowShape(); }
  void ShowShape() const;

  Ref<Node> resourceParent;
};

}  // namespace Pebblegrid::Maptool
