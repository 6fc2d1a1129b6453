/*
 * Fills a titled group with one button per piece and passes refreshes and selection on to all of
 * them.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectGroup.h"

#include "Platform/ui/Label.h"

namespace Pebblegrid::Maptool {

void MaptoolBlockSelectGroup::InitGroup(const std::vector<BlockPtr>& blocks, const std::string& groupName,
                                        const ObjectContainer& container,
                                        const MaptoolBlockSelect::Callback& onSelect) {
  textGroupName->SetText(groupName);
  // Buttons are added to those already there, so a second call extends the group. They keep the
  // order of `blocks`, and all share the one callback.
  for (const BlockPtr& block : blocks) {
    buttons.emplace_back(blockSelectPrefab.Instantiate(buttonParent).Get<MaptoolBlockSelect>());
    buttons.back()->InitButton(block, container, onSelect);
  }
}

void MaptoolBlockSelectGroup::Refresh() {
  for (MaptoolBlockSelect* button : buttons) button->Refresh();
}

void MaptoolBlockSelectGroup::SetSelect(const BlockPtr& selectedBlock) {
  // Every button is told, so the one chosen before loses its mark in the same pass.
  for (MaptoolBlockSelect* button : buttons) button->SetSelect(selectedBlock);
}

}  // namespace Pebblegrid::Maptool
