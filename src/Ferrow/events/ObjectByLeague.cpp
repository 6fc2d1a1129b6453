/*
 * Switches a list of scene nodes on or off together by whether the player is in a league, skipping
 * empty entries.
 */
#include "Ferrow/events/ObjectByLeague.h"

#include "Ferrow/data/player/PlayerDataManager.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(ObjectByLeague);

void ObjectByLeague::OnEnable() { Refresh(); }

void ObjectByLeague::Refresh() {
  const bool inLeague = PlayerDataManager::IsLeagueEnter();
  for (const Ref<Node>& object : objects)
    if (object) object->SetActive(inLeague);
}
