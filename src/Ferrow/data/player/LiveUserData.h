#pragma once

#include "Ferrow/data/player/PlayerDataManager.h"

/// The player's live save record, for the operations that change it. Asking before the start-up load is a fault of
/// the caller, not a state to carry on from.
inline UserData& LiveUserData() { return PlayerDataManager::LiveRecord(); }
