/*
 * Holds one tutorial step as a row of a list and tells its owner, through two callbacks, when the
 * row is chosen or removed.
 */
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelect.h"

#include "Platform/ui/Label.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {
namespace {

std::string_view Prefix(TutorialInfo::MoveType type) {
  using enum TutorialInfo::MoveType;
  switch (type) {
    case U: return "[Up] : ";
    case D: return "[Down] : ";
    case L: return "[Left] : ";
    case R: return "[Right] : ";
    case N: return "[Touch] : ";
    case X: return "[Anywhere] : ";
    case B: break;
  }
  // `B` gets no prefix, so its row starts with the count of cells.
  return {};
}

}  // namespace

void MaptoolTutorialSelect::Initialize(Pebblegrid::TutorialInfo info, ToggleGroup& group, Callback onSelected,
                                       Callback onRemoved) {
  TutorialInfo = std::move(info);
  toggle->group = group;
  onSelect = std::move(onSelected);
  onRemove = std::move(onRemoved);
  UpdateText();
}

void MaptoolTutorialSelect::UpdateText() {
  // A step with the move `U`, two cells and the text "Swap" reads "[Up] : 2 : Swap".
  text->SetText(
      fmt::format("{}{} : {}", Prefix(TutorialInfo.type), TutorialInfo.touchableSlots.size(), TutorialInfo.text));
}

// Sends no notification, so an owner that marks a row while handling `onSelect` is not called
// again.
void MaptoolTutorialSelect::ToggleOn(bool isOn) { toggle->SetIsOnWithoutNotify(isOn); }

void MaptoolTutorialSelect::OnToggle(bool isOn) {
  if (isOn) onSelect(this);
}

}  // namespace Pebblegrid::Maptool
