/*
 * Ties the toggle to the player's music setting through one overloaded accessor, which stores when
 * given a value and reads without one.
 */
#include "Ferrow/lobby/settings/OptionValueToggle_BGM.h"

#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(OptionValueToggle_BGM);

void OptionValueToggle_BGM::OnValueChange(bool isOn) { LocalUserDataManager::IsBGMOn(isOn); }

bool OptionValueToggle_BGM::GetValue() { return LocalUserDataManager::IsBGMOn(); }
