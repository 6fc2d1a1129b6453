/*
 * Fills one goal counter from level data, where a goal is an id and a parameter rather than a
 * piece.
 */
#include "Ferrow/lobby/widgets/MissionCountUI.h"

#include "Ferrow/lobby/widgets/MissionIcon.h"
#include "Pebblegrid_InGame/board/BlockKey.h"
#include "Pebblegrid_InGame/level/MapData.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Image.h"
#include "Platform/ui/Label.h"

REGISTER_COMPONENT(MissionCountUI);

void MissionCountUI::InitUI(const Pebblegrid::MissionInfo& missionInfo) {
  if (imageMission) {
    // MissionIcon needs a block, so one is made from the key; the id and parameter must name a
    // kind that yields one.
    imageMission->SetSprite(MissionIcon(*Pebblegrid::BlockKey(missionInfo.id, missionInfo.parameter).GetNewBlock()));
    imageMission->preserveAspect = true;
  }
  if (textMissionCount) textMissionCount->SetText(std::to_string(missionInfo.count));
}
