#pragma once

#include "Ferrow/common/ui/OptionValueToggle.h"

/// The music switch, in the settings and in a level's pause. Switching it on starts the tune of the screen the player
/// is on.
class OptionValueToggle_BGM : public OptionValueToggle {
protected:
  void OnValueChange(bool isOn) override;
  bool GetValue() override;
};
