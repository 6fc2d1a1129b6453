/*
 * Reads and writes the hint setting straight through LocalUserDataManager; the switch keeps no
 * copy of its own.
 */
#include "Ferrow/lobby/settings/OptionValueToggle_Hint.h"

#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(OptionValueToggle_Hint);

void OptionValueToggle_Hint::OnValueChange(bool isOn) { LocalUserDataManager::IsHintOn(isOn); }

bool OptionValueToggle_Hint::GetValue() { return LocalUserDataManager::IsHintOn(); }
