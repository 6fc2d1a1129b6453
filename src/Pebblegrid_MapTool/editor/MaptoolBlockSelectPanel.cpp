/*
 * Sorts the pieces into groups by layer and keeps track of the chosen one. A click in any group
 * arrives at OnSelect, which marks the piece in all groups and opens it in the property panel.
 * Edits there, and the colour keys, change the palette's own piece, so the icons are redrawn
 * afterwards.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"

#include "Pebblegrid_InGame/board/Block_Normal.h"
#include "Pebblegrid_InGame/board/ResourceObject.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/core/OrderedMap.h"
#include "Platform/core/Text.h"
#include "Platform/device/Input.h"
#include "Platform/ui/Layout.h"

namespace Pebblegrid::Maptool {

void MaptoolBlockSelectPanel::InitBlocks(const std::vector<BlockPtr>& blocks, const ObjectContainer& container) {
  OrderedMap<Layer, std::vector<BlockPtr>> layers;
  for (const BlockPtr& block : blocks) {
    const ResourceObject* view = container.FindResource(*block);
    // A piece without a view is still offered; one whose view is not marked complete is left out.
    if (!view || view->isCompleteResource) layers[block->Layer()].push_back(block);
  }
  // Walks from the end to the beginning, so the groups appear in the reverse of the map's order.
  for (auto layer = layers.end(); layer != layers.begin();) {
    --layer;
    blockGroups.emplace_back(groupPrefab.Instantiate(groupParent).Get<MaptoolBlockSelectGroup>());
    blockGroups.back()->InitGroup(layer->second, Text::ToUpper(EnumName(layer->first)), container,
                                  [this](const BlockPtr& block) { OnSelect(block); });
  }
}

void MaptoolBlockSelectPanel::OnSelect(const BlockPtr& blockInfo) {
  selected = blockInfo;
  for (MaptoolBlockSelectGroup* group : blockGroups) group->SetSelect(selected);
  propertyPanel->InitData(selected, [this] { RefreshAllBlock(); });
}

void MaptoolBlockSelectPanel::RefreshAllBlock() {
  for (MaptoolBlockSelectGroup* group : blockGroups) group->Refresh();
}

void MaptoolBlockSelectPanel::OnEnable() { Layout::MarkDirty(*groupParent); }

void MaptoolBlockSelectPanel::Update() {
  auto* normal = dynamic_cast<Block_Normal*>(selected.get());
  // Digits typed into a text field must not recolour the piece.
  if (!normal || UIUtils::IsTyping()) return;
  for (int color = 0; color < colorCount; ++color) {
    // Colours count from 0 and keys from 1, so Digit3 gives colour 2.
    if (!Input::IsKeyDown(static_cast<Key>(static_cast<int>(Key::Digit1) + color))) continue;
    normal->color = static_cast<BlockColor>(color);
    OnSelect(selected);
    RefreshAllBlock();
  }
}

}  // namespace Pebblegrid::Maptool
