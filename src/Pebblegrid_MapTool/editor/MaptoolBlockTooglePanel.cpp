/*
 * Makes a count field for each booster and collects the chosen amounts.
 */
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"

namespace Pebblegrid::Maptool {

void MaptoolBlockTooglePanel::InitBlock(const std::vector<BlockPtr>& blocks, const ObjectContainer& objectContainer) {
  for (const BlockPtr& block : blocks) {
    toggles.emplace_back(countInputPrefab.Instantiate(countInputParent).Get<BlockCountInput>());
    toggles.back()->InitBlock(block, objectContainer);
  }
}

std::vector<PreBoosterData> MaptoolBlockTooglePanel::GetSelectBlocks() const {
  std::vector<PreBoosterData> boosters;
  // The count is already clamped to its field's range, so a typed number above the maximum is
  // handed on as the maximum. Boosters at zero or below are skipped.
  for (const BlockCountInput* input : toggles)
    if (input->preboosterCount() > 0) boosters.push_back({input->block(), input->preboosterCount()});
  return boosters;
}

}  // namespace Pebblegrid::Maptool
