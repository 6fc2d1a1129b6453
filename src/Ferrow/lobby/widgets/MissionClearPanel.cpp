/*
 * Rebuilds the goal list from pooled items and picks the mark of each from its goal's count.
 */
#include "Ferrow/lobby/widgets/MissionClearPanel.h"

#include "Ferrow/lobby/widgets/MissionClearPanelItem.h"
#include "Ferrow/lobby/widgets/PooledChildren.h"
#include "Larchway.Module.Template/pool/ObjectGenerator.h"
#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MissionClearPanel);

void MissionClearPanel::InitMissionUI(const std::vector<Pebblegrid::MissionPtr>& missions) {
  if (!missionParent) return;
  // Old items go back first, so a repeated call replaces the list instead of lengthening it.
  ReturnChildrenToPool(*missionParent);
  for (const Pebblegrid::MissionPtr& mission : missions) {
    if (!mission) continue;
    auto* item = ObjectGenerator::Instance().GenerateObject<MissionClearPanelItem>(missionCountPrefab, &*missionParent);
    // A count of 0 gets the clear icon, a count of 1 or more the fail icon.
    if (item) item->InitUI(*mission, mission->count < 1 ? missionClearIcon : missionFailIcon);
  }
}
