#include "Ferrow/services/analytics/AppEventPlayerFacts.h"

AppEventPlayerFacts AppEventPlayerFacts::Current() {
  // PENDING(data): PlayerDataManager, SessionManager and the login state; until they exist the player has nothing.
  return {};
}
