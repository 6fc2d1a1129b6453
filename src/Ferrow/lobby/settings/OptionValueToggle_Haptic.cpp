#include "Ferrow/lobby/settings/OptionValueToggle_Haptic.h"

#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/services/Haptics.h"

REGISTER_COMPONENT(OptionValueToggle_Haptic);

void OptionValueToggle_Haptic::OnValueChange(bool isOn) {
  LocalUserDataManager::isHapticOn(isOn);
  // The stored switch only counts at the next start; the haptics themselves follow the toggle now.
  Platform::Haptics::SetEnabled(isOn);
}

bool OptionValueToggle_Haptic::GetValue() { return LocalUserDataManager::isHapticOn(); }
