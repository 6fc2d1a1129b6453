/*
 * Folds all goals of a level into one bar and one text. InitMission has to come first, because it
 * fixes the total that RefreshMission later measures progress against.
 */
#include "Ferrow/level/IngameTimeLimitMissionPanel.h"

#include "Pebblegrid_InGame/board/ObjectGenerator.h"
#include "Pebblegrid_InGame/goals/IngameMissionInfo.h"
#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Platform/scene/Camera.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Slider.h"

void IngameTimeLimitMissionPanel::ClearAll() {
  Pebblegrid::IngameMissionPanel::ClearAll();
  if (fillImage) fillImage->SetNormalizedValue(0);
  if (countText) countText->SetText({});
}

Vec3 IngameTimeLimitMissionPanel::GetMissionUIPosition(std::string_view) {
  return countText ? uiCamera->WorldToScreenPoint(countText->GetNode().Position()) : Vec3(1);
}

void IngameTimeLimitMissionPanel::InitMission(const std::vector<Pebblegrid::MissionPtr>& missions) {
  // The widgets are made as usual, for the flights and the counts they keep, and hidden: the bar stands for them all.
  Pebblegrid::IngameMissionPanel::InitMission(missions);
  // The base call above fills this list, so the hiding has to follow it.
  for (const auto& [mission, widget] : missionUIList)
    if (widget) widget->GetNode().SetActive(false);
  totalCount = 0;
  for (const Pebblegrid::MissionPtr& mission : missions) totalCount += mission->count;
  UpdateCountText(0, totalCount);
  UpdateFillAmount(0, totalCount);
}

void IngameTimeLimitMissionPanel::RefreshMission(const Pebblegrid::MissionPtr& mission, int) {
  if (!missionUIList.contains(mission)) return;
  // Progress is worked out afresh from all goals, not added up. Goals of 10 and 30 make a total of
  // 40; with 4 and 24 left, 28 remain and the text reads "12 / 40".
  int remaining = 0;
  for (const Pebblegrid::MissionPtr& goal : Pebblegrid::InGameManager::Instance().missions) remaining += goal->count;
  const int collected = totalCount - remaining;
  UpdateCountText(collected, totalCount);
  UpdateFillAmount(collected, totalCount);
}

void IngameTimeLimitMissionPanel::UpdateCountText(int count, int maximum) {
  if (countText) countText->SetText(fmt::format("{} / {}", count, maximum));
}

void IngameTimeLimitMissionPanel::UpdateFillAmount(int count, int maximum) {
  // The casts keep the fraction, so 12 of 40 fills 0.3, and a total of 0 gives an empty bar
  // instead of a division by zero.
  if (fillImage)
    fillImage->SetNormalizedValue(maximum > 0 ? static_cast<float>(count) / static_cast<float>(maximum) : 0);
}
