/*
 * Writes what is left of the moves or the time into a label, and maps that label's place to the
 * board's world.
 */
#include "Pebblegrid_InGame/goals/IngameModePanel.h"

#include "Pebblegrid_InGame/level/InGameManager.h"
#include "Pebblegrid_InGame/view/CameraAssistant.h"
#include "Platform/core/Localization.h"
#include "Platform/scene/Camera.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"

namespace Pebblegrid {

REGISTER_COMPONENT(IngameModePanel);

void IngameModePanel::UpdateState(int param) {
  const bool isTimed = InGameManager::Instance().gameMode == GameMode::TimeLimit;
  // In a timed level 125 gives 02:05; minutes run on past 59, so 3600 gives 60:00.
  text->SetText(isTimed ? Text::Format("{0:D2}:{1:D2}", param / 60, param % 60) : std::to_string(param));
  if (caption) caption->SetText(Localization::Get(isTimed ? "InGame_Time" : "InGame_Moves"));
}

Vec3 IngameModePanel::GetUIPosition() {
  const CameraAssistant& cameras = *InGameManager::Instance().cameraAssistant;
  // The label and the board are seen by different cameras, so the screen point is the link between
  // them.
  return cameras.MainCam()->ScreenToWorldPoint(cameras.UICam()->WorldToScreenPoint(text->GetNode().Position()));
}

}  // namespace Pebblegrid
