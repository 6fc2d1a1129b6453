#pragma once

#include <memory>
#include <stdexcept>

#include "Ferrow/data/player/PlayerDataManager.h"

/// The player's live save record, for the operations that change it. Asking before the start-up load is a fault of
/// the caller, not a state to carry on from.
inline UserData& LiveUserData() {
  const std::shared_ptr<UserData>& record = PlayerDataManager::state->userData;
  if (!record) throw std::logic_error("the player's save record is asked for before it was loaded");
  return *record;
}
