#include "Ferrow/lobby/settings/OptionValueToggle_SFX.h"

#include "Ferrow/common/ui/ClickFeedback.h"
#include "Ferrow/data/player/LocalUserDataManager.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(OptionValueToggle_SFX);

void OptionValueToggle_SFX::OnValueChange(bool isOn) {
  LocalUserDataManager::IsSFXOn(isOn);
  // The click of the change was muted while sounds were off; switching them on is heard.
  ClickFeedback::PlaySound();
}

bool OptionValueToggle_SFX::GetValue() { return LocalUserDataManager::IsSFXOn(); }
