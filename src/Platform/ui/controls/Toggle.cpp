/*
 * Switches toggles on and off and holds a group to one at a time. Clicks and setters meet in Set,
 * which applies the group's rules, while Apply stores the value, shows it and then notifies.
 * Without an enabled group no such rules apply.
 */
#include "Platform/ui/controls/Toggle.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Toggle);
REGISTER_COMPONENT(ToggleGroup);

void Toggle::OnPointerClick(const PointerEvent&) {
  if (CanInteract()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Toggle::Set(bool value, bool notifies) {
  if (value == isOn) return;
  if (group && group->IsEnabled()) {
    if (!value && !group->allowSwitchOff) return;
    // This toggle may be in the list too; being still off at that point, it is passed over by
    // Apply.
    if (value)
      for (Toggle* other : group->Toggles()) other->Apply(false, notifies);
  }
  Apply(value, notifies);
}

void Toggle::Apply(bool value, bool notifies) {
  if (std::exchange(isOn, value) == value) return;
  ShowValue();
  if (notifies) onValueChanged.Raise(value);
}

void Toggle::ShowValue() const {
  if (onMark) onMark->SetActive(isOn);
  if (offMark) offMark->SetActive(!isOn);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> toggles = GetNode().GetAllInChildren<Toggle>(Include::Inactive);
  std::erase_if(toggles, [this](const Toggle* toggle) { return toggle->group != this; });
  return toggles;
}

Toggle* ToggleGroup::Selected() const {
  for (Toggle* toggle : Toggles())
    if (toggle->IsOn()) return toggle;
  return nullptr;
}

void ToggleGroup::SetAllOff() {
  // Set refuses to switch a grouped toggle off without this flag, so it is lifted for the loop.
  const bool wasAllowed = std::exchange(allowSwitchOff, true);
  for (Toggle* toggle : Toggles()) toggle->SetIsOn(false);
  allowSwitchOff = wasAllowed;
}

}  // namespace Platform
