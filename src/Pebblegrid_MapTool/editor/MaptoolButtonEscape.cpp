/*
 * Ends the test play through the manager, on a click or on a back press polled in each update.
 */
#include "Pebblegrid_MapTool/editor/MaptoolButtonEscape.h"

#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Platform/device/Input.h"

namespace Pebblegrid::Maptool {

void MaptoolButtonEscape::OnClick() { maptoolManager->SetActiveInGame(false); }

void MaptoolButtonEscape::Update() {
  if (Input::ConsumeBack()) OnClick();
}

}  // namespace Pebblegrid::Maptool
