/*
 * Keeps a pooled widget for each goal and routes count changes to it. InitMission must run first:
 * it fills the list that the other methods search, by the goal's pointer for updates and by
 * collect key for positions.
 */
#include "Pebblegrid_InGame/goals/IngameMissionPanel.h"

#include "Pebblegrid_InGame/board/Block.h"
#include "Pebblegrid_InGame/board/ObjectContainer.h"
#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"
#include "Platform/scene/Camera.h"

namespace Pebblegrid {

void IngameMissionPanel::ClearAll() {
  for (const auto& [mission, widget] : missionUIList)
    if (widget) ObjectGenerator::Instance().UnActiveObject(widget->GetNode());
  missionUIList.clear();
}

Vec3 IngameMissionPanel::GetMissionUIPosition(std::string_view key) {
  // Measured every time, because the window can be resized during a level.
  const IngameMissionInfo* widget = GetMissionInfo(key);
  return widget ? uiCamera->WorldToScreenPoint(widget->GetNode().Position()) : Vec3(1);
}

IngameMissionInfo* IngameMissionPanel::GetMissionInfo(std::string_view key) {
  // When two goals share a collect key, the one listed first answers.
  for (const auto& [mission, widget] : missionUIList)
    if (mission->block->CollectKey() == key) return widget;
  return nullptr;
}

void IngameMissionPanel::InitMission(const std::vector<MissionPtr>& missions) {
  // The old widgets go back first, or a second call would leave them standing in the row.
  ClearAll();
  for (const MissionPtr& mission : missions) {
    auto* widget = ObjectGenerator::Instance().GenerateObject<IngameMissionInfo>(missionInfoPrefab, missionParent);
    widget->GetNode().SetLayerRecursively(missionParent->layer);
    widget->InitMission(mission, objectContainer ? *objectContainer : ObjectContainer::Shipped());
    missionUIList[mission] = widget;
  }
}

void IngameMissionPanel::RefreshMission(const MissionPtr& mission, int effectCount) {
  if (IngameMissionInfo* widget = missionUIList.ValueOr(mission)) widget->Refresh(effectCount, true);
}

void IngameMissionPanel::AddMission(const MissionPtr& mission, int count) {
  // The widget raises the shared goal's own count, so a caller that also added to it would count
  // twice.
  if (IngameMissionInfo* widget = missionUIList.ValueOr(mission)) widget->AddCount(count);
}

}  // namespace Pebblegrid
