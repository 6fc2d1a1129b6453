/*
 * Dynamic balance runs only when both the engine's own check and the player data agree, and its
 * rate comes from the options.
 */
#include "Ferrow/level/FerrowDynamicBalanceAssistant.h"

#include "Ferrow/data/options/OptionDataManager.h"
#include "Ferrow/data/player/PlayerDataManager.h"

bool FerrowDynamicBalanceAssistant::IsDynamicBalanceActive() const {
  return Pebblegrid::DynamicBalanceAssistant::IsDynamicBalanceActive() && PlayerDataManager::GetDynamicBalanceActive();
}

float FerrowDynamicBalanceAssistant::DynamicBalanceRate() const {
  return static_cast<float>(OptionDataManager::DynamicValue());
}
