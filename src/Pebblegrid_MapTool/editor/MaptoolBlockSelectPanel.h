#pragma once

#include "Pebblegrid_InGame/board/BlockColor.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectGroup.h"
#include "Pebblegrid_MapTool/editor/MaptoolPropertyPanel.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"

namespace Pebblegrid::Maptool {

/// A palette of pieces by layer, above the fields of the chosen one. Those are edited in place, so clone the choice to
/// use it. The keys 1 to 6 colour a chosen normal piece.
class MaptoolBlockSelectPanel : public Component {
public:
  static constexpr int colorCount = kBlockColorCount;

  Kit::Widget Compose();
  /// The catalogue must outlive the panel, as it must for all of the editor's panels.
  void InitBlocks(const std::vector<BlockPtr>& blocks, const ObjectContainer& container);
  void OnSelect(const BlockPtr& blockInfo);
  void RefreshAllBlock();
  /// Null until one is chosen.
  const BlockPtr& SelectedBlockInfo() const { return selected; }

  std::vector<Ref<MaptoolBlockSelectGroup>> blockGroups;
  Ref<MaptoolPropertyPanel> propertyPanel;

private:
  void OnEnable() override;
  void Update() override;

  BlockPtr selected;
  Ref<Node> groupParent;
  Template groupPrefab;
};

}  // namespace Pebblegrid::Maptool
