#pragma once

#include "Ferrow/common/ui/OptionValueToggle.h"

/// The switch of the board's hints, which the hint timer reads.
class OptionValueToggle_Hint : public OptionValueToggle {
protected:
  void OnValueChange(bool isOn) override;
  bool GetValue() override;
};
