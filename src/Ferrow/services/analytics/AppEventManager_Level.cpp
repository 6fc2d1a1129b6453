// What level play and the competitions report.

#include <cmath>

#include "Ferrow/services/analytics/AppEventManager.h"
#include "Ferrow/services/analytics/AppEventPlayerFacts.h"

namespace {

/// Minutes to the nearest whole one, an exact half going to the even neighbour.
float RoundMinutes(float minutes) { return std::nearbyint(minutes); }

}  // namespace

void AppEventManager::SendLeagueRoundStart(int group_id, float remainMinute, int score, int rank) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  event.values["time"] = RoundMinutes(remainMinute);
  event.values["tiara_amount"] = static_cast<float>(score);
  event.values["ranking"] = static_cast<float>(rank);
  event.values["round"] = static_cast<float>(AppEventPlayerFacts::Current().leagueLevel);
  SendAppEvent("ROUND_START", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendLeagueMatch(int group_id) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  SendAppEvent("LEAGUE_MATCH", event.params, event.values, AppEventType::Tamblin);
}

void AppEventManager::SendTalentShowMatch(int group_id) {
  Draft event;
  event.values["match_group"] = static_cast<float>(group_id);
  SendAppEvent("TALENT_SHOW_MATCH", event.params, event.values, AppEventType::Tamblin);
}
