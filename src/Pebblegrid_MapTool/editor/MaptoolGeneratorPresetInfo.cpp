/*
 * Shows one preset with its number and passes clicks on it to the callbacks given to `Init`, which
 * therefore has to run first. The number comes from the node's place among its siblings, so
 * `UpdateState` must run again after presets are added, removed or moved.
 */
#include "Pebblegrid_MapTool/editor/MaptoolGeneratorPresetInfo.h"

#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolGeneratorPresetInfo::Init(BlockPtr info, const ObjectContainer& catalogue, Callback onDeleted,
                                      Callback onSelected) {
  blockInfo = std::move(info);
  container = &catalogue;
  onDelete = std::move(onDeleted);
  onSelect = std::move(onSelected);
  GenerateResource();
}

void MaptoolGeneratorPresetInfo::GenerateResource() { ShowPieceIcon(*imageBlock, *blockInfo, *container); }

void MaptoolGeneratorPresetInfo::UpdateState(bool isCurrent) {
  // A sibling index of 0 gives "Preset_1".
  const std::string position = std::to_string(GetNode().SiblingIndex() + 1);
  GetNode().name = "Preset_" + position;
  textCount->SetText(position);
  cursor->SetActive(isCurrent);
}

void MaptoolGeneratorPresetInfo::OnClickDelete() {
  onDelete(*this);
  *MaptoolManager::IsChanged = true;
}

}  // namespace Pebblegrid::Maptool
