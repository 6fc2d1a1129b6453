#pragma once

#include "Pebblegrid_InGame/level/DynamicBalanceAssistant.h"

/// The board's difficulty help, which the game allows only for a level the player has marked as hard by losing it
/// often, at the rate that the design data sets.
class FerrowDynamicBalanceAssistant : public Pebblegrid::DynamicBalanceAssistant {
public:
  bool IsDynamicBalanceActive() const override;
  float DynamicBalanceRate() const override;
};
