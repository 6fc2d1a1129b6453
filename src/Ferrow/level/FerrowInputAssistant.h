#pragma once

#include "Pebblegrid_InGame/match/InputAssistant.h"

/// The board's input, which no touch reaches while a popup is open above it.
class FerrowInputAssistant : public Pebblegrid::InputAssistant {
public:
  bool IsInputable() const override;
};
