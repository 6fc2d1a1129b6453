/*
 * Lays out the two mission panels and their items. A panel is an empty row plus the template of
 * the items that will fill it; an item is a square card with an icon and a badge in its bottom
 * right corner.
 */
#include "Ferrow/lobby/widgets/MissionClearPanel.h"
#include "Ferrow/lobby/widgets/MissionClearPanelItem.h"
#include "Ferrow/lobby/widgets/MissionCountUI.h"
#include "Ferrow/lobby/widgets/MissionPanel.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

namespace {

constexpr float kGoalSide = 104;
constexpr float kGoalIconSide = 84;
constexpr float kMarkSide = 44;

}  // namespace

Widget MissionCountUI::Compose() {
  return Stack(Picture("ui/card").Stretch(), Icon("", kGoalIconSide).Name("Icon").Bind(imageMission),
               Number(Bind(textMissionCount)).Name("Count").At(Anchor::kBottomRight, {-2, 2}))
      .Size(kGoalSide);
}

// The tick is only a starting picture: InitUI replaces it with the mark the panel passes in.
Widget MissionClearPanelItem::Compose() {
  return Stack(Picture("ui/card").Stretch(), Icon("", kGoalIconSide).Name("Icon").Bind(imageMission),
               Icon("ui/check", kMarkSide).Name("Mark").At(Anchor::kBottomRight, {-2, 2}).Bind(imageCheck))
      .Size(kGoalSide);
}

Widget MissionPanel::Compose() {
  // Set along with the row, so both are there when InitMissionUI asks the pool for counters.
  missionCountPrefab = TemplateOf<MissionCountUI>("MissionCountUI");
  return Row().Name("Goals").Bind(missionParent);
}

Widget MissionClearPanel::Compose() {
  missionCountPrefab = TemplateOf<MissionClearPanelItem>("MissionClearPanelItem");
  // Both marks are loaded once here and shared by the items, rather than loaded for each goal.
  missionClearIcon = Sprite::Load("ui/check");
  missionFailIcon = Sprite::Load("ui/icon_cross");
  return Row().Name("Goals").Bind(missionParent);
}
