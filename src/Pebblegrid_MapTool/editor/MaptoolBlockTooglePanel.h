#pragma once

#include "Pebblegrid_InGame/specials/PreBoosterData.h"
#include "Pebblegrid_MapTool/editor/BlockCountInput.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// The boosters that a test play starts with.
class MaptoolBlockTooglePanel : public Component {
public:
  Kit::Widget Compose();
  void InitBlock(const std::vector<BlockPtr>& blocks, const ObjectContainer& objectContainer);
  /// Those whose count is above 0.
  std::vector<PreBoosterData> GetSelectBlocks() const;

  std::vector<Ref<BlockCountInput>> toggles;

private:
  Ref<Node> countInputParent;
  Template countInputPrefab;
};

}  // namespace Pebblegrid::Maptool
