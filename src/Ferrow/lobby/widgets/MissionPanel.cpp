/*
 * Turns a level's goal data into pooled counters placed under missionParent.
 */
#include "Ferrow/lobby/widgets/MissionPanel.h"

#include "Ferrow/lobby/widgets/MissionCountUI.h"
#include "Ferrow/lobby/widgets/PooledChildren.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MissionPanel);

void MissionPanel::InitMissionUI(const std::vector<Pebblegrid::MissionInfo>& missions) {
  if (!missionParent) return;
  // Clearing comes first, so showing another level replaces the counters; an empty goal list
  // leaves the row empty.
  ReturnChildrenToPool(*missionParent);
  for (const Pebblegrid::MissionInfo& mission : missions)
    if (auto* item = ObjectGenerator::Instance().GenerateObject<MissionCountUI>(missionCountPrefab, &*missionParent))
      item->InitUI(mission);
}
