#include "Ferrow/data/player/PlayerDataManager.h"

#include <fmt/format.h>

namespace {

std::string NoticeName(PlayerDataManager::EventType type) {
  return fmt::format("player data change {}", static_cast<int>(type));
}

}  // namespace

void PlayerDataManager::AddEvent(EventType type, HandlerList::Function handler) { state->eventList[type].Add(handler); }

void PlayerDataManager::RemoveEvent(EventType type, HandlerList::Function handler) {
  if (const auto found = state->eventList.find(type); found != state->eventList.end()) found->second.Remove(handler);
}

void PlayerDataManager::PlayEvent(EventType type) {
  const auto found = state->eventList.find(type);
  if (found == state->eventList.end()) return;
  // A handler may add to the bus; the list it is called from stays where it is, as map nodes do not move.
  found->second.Raise(NoticeName(type));
}

void PlayerDataManager::PlayAllEvent() {
  for (int type = 0; type < kEventTypeCount; ++type) PlayEvent(static_cast<EventType>(type));
}
