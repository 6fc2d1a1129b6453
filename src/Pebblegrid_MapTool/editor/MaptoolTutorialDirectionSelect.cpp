/*
 * Turns a set of toggles into one move: a toggle that goes on raises its move, and one that goes
 * off raises nothing.
 */
#include "Pebblegrid_MapTool/editor/MaptoolTutorialDirectionSelect.h"

#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {

void MaptoolTutorialDirectionSelect::SetState(TutorialInfo::MoveType type) {
  for (const auto& [move, toggle] : toggles) toggle->SetIsOnWithoutNotify(move == type);
}

void MaptoolTutorialDirectionSelect::OnToggle(TutorialInfo::MoveType type, bool isOn) {
  if (isOn) onValueChanged.Raise(type);
}

}  // namespace Pebblegrid::Maptool
