/*
 * Fills one goal entry with its piece's icon and the mark its caller has chosen.
 */
#include "Ferrow/lobby/widgets/MissionClearPanelItem.h"

#include "Ferrow/lobby/widgets/MissionIcon.h"
#include "Pebblegrid_InGame/goals/Mission.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"

REGISTER_COMPONENT(MissionClearPanelItem);

void MissionClearPanelItem::InitUI(const Pebblegrid::Mission& mission, const Sprite& checkIcon) {
  // A goal without a block leaves the piece image untouched, but still gets its mark.
  if (imageMission && mission.block) {
    imageMission->SetSprite(MissionIcon(*mission.block));
    imageMission->preserveAspect = true;
  }
  if (imageCheck) imageCheck->SetSprite(checkIcon);
}
