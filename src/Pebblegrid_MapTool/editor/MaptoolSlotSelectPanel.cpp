/*
 * Builds one palette button for each kind of cell and keeps a single selection: a click lands in
 * `OnSelect`, which stores the kind and then updates the mark on every button.
 */
#include "Pebblegrid_MapTool/editor/MaptoolSlotSelectPanel.h"

namespace Pebblegrid::Maptool {

void MaptoolSlotSelectPanel::InitSlots(const std::vector<SlotPtr>& slotInfos, const ObjectContainer& container) {
  for (const SlotPtr& info : slotInfos) {
    slots.emplace_back(slotSelectPrefab.Instantiate(slotParent).Get<MaptoolSlotSelect>());
    // A second call adds further buttons, as nothing here removes the earlier ones.
    slots.back()->InitButton(info, container, [this](const SlotPtr& kind) { OnSelect(kind); });
  }
}

void MaptoolSlotSelectPanel::OnSelect(const SlotPtr& slotInfo) {
  selected = slotInfo;
  for (MaptoolSlotSelect* button : slots) button->SetSelect(selected);
}

void MaptoolSlotSelectPanel::RefreshAllBlock() {
  for (MaptoolSlotSelect* button : slots) button->Refresh();
}

}  // namespace Pebblegrid::Maptool
