#pragma once

#include "Ferrow/common/ui/OptionValueToggle.h"

/// The vibration switch; the haptics follow it at once.
class OptionValueToggle_Haptic : public OptionValueToggle {
protected:
  void OnValueChange(bool isOn) override;
  bool GetValue() override;
};
