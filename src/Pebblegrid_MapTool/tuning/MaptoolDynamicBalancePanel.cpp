/*
 * Moves dynamic-balance settings between a DynamicBalanceInfo, the panel's fields and the
 * comma-separated text of the level record. User edits mark the map as changed; loading does not.
 */
#include "Pebblegrid_MapTool/tuning/MaptoolDynamicBalancePanel.h"

#include "Pebblegrid_MapTool/editor/InputControl.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/core/Text.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid {

float MaptoolDynamicBalancePanelItem::Value() const { return Text::ParseFloat(inputField->Text()).value_or(0); }

void MaptoolDynamicBalancePanelItem::SetValue(float value) { inputField->SetTextWithoutNotify(Text::Number(value)); }

void MaptoolDynamicBalancePanel::Initialize(const DynamicBalanceInfo& info) {
  // Set silently, since OnToggleChanged would mark the map as changed; the cover therefore has to
  // be switched here too.
  isDefault->SetIsOnWithoutNotify(!info.isOverride);
  cover->SetActive(!info.isOverride);
  activeRateInputField->SetText(info.rate, false);
  // Needs at least as many items as there are weights, so Compose must have run first.
  for (size_t index = 0; index < info.obsRate.size(); ++index) items[index]->SetValue(info.obsRate[index]);
}

std::string MaptoolDynamicBalancePanel::GetBalanceData() const {
  // The order is rate, weights, then a flag: X for the defaults, O for an override, as in
  // "3,0.5,...,O".
  std::string text = std::to_string(activeRateInputField->Value());
  for (const MaptoolDynamicBalancePanelItem* item : items) text += ',' + Text::Number(item->Value());
  return text + (isDefault->IsOn() ? ",X" : ",O");
}

void MaptoolDynamicBalancePanel::OnToggleChanged(bool isOn) {
  cover->SetActive(isOn);
  OnEdited();
}

void MaptoolDynamicBalancePanel::OnEdited() { *Maptool::MaptoolManager::IsChanged = true; }

}  // namespace Pebblegrid
