#pragma once

#include "Ferrow/common/ui/OptionValueToggle.h"

/// The sound-effects switch, in the settings and in a level's pause. Its own click is heard only once sounds are on.
class OptionValueToggle_SFX : public OptionValueToggle {
protected:
  void OnValueChange(bool isOn) override;
  bool GetValue() override;
};
