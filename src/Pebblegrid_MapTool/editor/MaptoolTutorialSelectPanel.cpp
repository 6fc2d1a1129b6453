/*
 * Edits the steps of a level's tutorial: a list of rows, and one set of fields for the current
 * row. `OnSelect` loads a step into the fields and the board, and the handlers write each edit
 * straight back into the row's own record. `GetValue` therefore reads the rows alone. With no
 * current step, the direction, text, anchor value and slot handlers return without a change.
 */
#include "Pebblegrid_MapTool/editor/MaptoolTutorialSelectPanel.h"

#include "Pebblegrid_MapTool/editor/MaptoolBoard.h"
#include "Pebblegrid_MapTool/editor/MaptoolManager.h"
#include "Pebblegrid_MapTool/editor/UIUtils.h"
#include "Platform/core/Text.h"
#include "Platform/ui/controls/Dropdown.h"
#include "Platform/ui/controls/TextField.h"
#include "Platform/ui/controls/Toggle.h"

namespace Pebblegrid::Maptool {
namespace {

struct AnchorPreset {
  const char* name;
  /// Null where the designer types it.
  const char* value;
};
// The order is also that of the dropdown's entries, so an index serves for both. The null value
// has to stay last: it ends the search in `InitAnchorType`.
constexpr AnchorPreset kAnchorPresets[] = {{"Top", "1"}, {"Bottom", "0"}, {"Center", "0.5"}, {"Custom", nullptr}};

/// The game puts this before a step's text to make the term.
constexpr std::string_view kTermPrefix = "Tutorial_";

// "Tutorial_Swap" becomes "Swap", while "Swap" stays as it is, so the designer may type either
// form.
std::string WithoutPrefix(const std::string& typed) {
  return typed.starts_with(kTermPrefix) ? typed.substr(kTermPrefix.size()) : typed;
}

/// A level record parts its steps with "/" and their fields with "-", and escapes neither.
char32_t RefuseSeparators(const std::string&, int, char32_t added) {
  // A result of 0 refuses the character.
  return added == U'-' || added == U'/' ? 0 : added;
}

}  // namespace

void MaptoolTutorialSelectPanel::Awake() {
  board->onTutorialSlotChange.Subscribe(this, &MaptoolTutorialSelectPanel::OnSlotChanged);
  tutorialText->onValidateInput = RefuseSeparators;
  tutorialAnchor->onValidateInput = RefuseSeparators;
  std::vector<std::string> names;
  for (const AnchorPreset& preset : kAnchorPresets) names.emplace_back(preset.name);
  tutorialAnchorSelect->SetOptions(std::move(names));
}

// Puts the current step's cells back on the board, from which `OnDisable` took them.
void MaptoolTutorialSelectPanel::OnEnable() { OnSelect(currentTutorial); }

void MaptoolTutorialSelectPanel::OnDisable() {
  if (board) board->ClearTutorial();
}

void MaptoolTutorialSelectPanel::InitLists(const std::vector<TutorialInfo>& records) {
  editPanel->SetActive(false);
  // Dropped before the board is cleared, so that `OnSlotChanged` would find no step to overwrite.
  currentTutorial = nullptr;
  board->ClearTutorial();
  // The exchange empties the list before the first row is destroyed, so the list holds no
  // discarded rows.
  for (const MaptoolTutorialSelect* row : std::exchange(tutorials, {})) UIUtils::Discard(*row);
  for (const TutorialInfo& record : records) AddRow(record);
  // A level without steps leaves the edit fields hidden.
  if (!tutorials.empty()) OnSelect(tutorials.front());
}

std::string MaptoolTutorialSelectPanel::GetValue() const {
  std::vector<std::string> steps;
  for (const MaptoolTutorialSelect* row : tutorials) steps.push_back(row->TutorialInfo.ToString());
  // Two steps give "first/second", and no steps give an empty string.
  return Text::Join(steps, "/");
}

bool MaptoolTutorialSelectPanel::IsAnyInputFieldFocus() const { return tutorialText->IsFocused(); }

MaptoolTutorialSelect& MaptoolTutorialSelectPanel::AddRow(TutorialInfo record) {
  MaptoolTutorialSelect& row = *tutorialPrefab.Instantiate(tutorialParent).Get<MaptoolTutorialSelect>();
  row.Initialize(std::move(record), *selectGroup, std::bind_front(&MaptoolTutorialSelectPanel::OnSelect, this),
                 std::bind_front(&MaptoolTutorialSelectPanel::OnRemove, this));
  tutorials.emplace_back(row);
  return row;
}

void MaptoolTutorialSelectPanel::OnAdd() {
  // The new step starts from a default record and becomes the current one at once.
  OnSelect(&AddRow({}));
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnSelect(MaptoolTutorialSelect* row) {
  currentTutorial = row;
  if (!row) return;
  const TutorialInfo& step = row->TutorialInfo;
  editPanel->SetActive(true);
  tutorialDirections->SetState(step.type);
  // The fields are filled without notifying, so that looking at a step does not count as an edit.
  tutorialText->SetTextWithoutNotify(step.text);
  tutorialAnchor->SetTextWithoutNotify(Text::Number(step.yAnchor));
  row->ToggleOn(true);
  // A hidden panel leaves the board alone; `OnEnable` selects the step again once the panel shows.
  if (GetNode().IsActiveInHierarchy()) board->InitTutorial(step.touchableSlots, step.startSlot);
  // Comes after the anchor field is filled, because it compares that field's text.
  InitAnchorType();
}

void MaptoolTutorialSelectPanel::OnRemove(MaptoolTutorialSelect* row) {
  // Removing another row leaves the current step and its cells as they are.
  if (row == currentTutorial) {
    editPanel->SetActive(false);
    currentTutorial = nullptr;
    board->ClearTutorial();
  }
  std::erase(tutorials, row);
  UIUtils::Discard(*row);
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnDirectionSelect(TutorialInfo::MoveType type) {
  if (!currentTutorial) return;
  currentTutorial->TutorialInfo.type = type;
  currentTutorial->UpdateText();
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnTextEndEdit(const std::string& typed) {
  if (!currentTutorial) return;
  currentTutorial->TutorialInfo.text = WithoutPrefix(typed);
  currentTutorial->UpdateText();
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnPositionTypeSelect(int index) {
  const char* value = kAnchorPresets[index].value;
  // Notifies, unlike the call in `OnSelect`, so that the chosen value reaches the step through
  // `OnPositionValueChanged`. "Custom" keeps the text that is there and opens the field for
  // typing.
  if (value) tutorialAnchor->SetText(value);
  tutorialAnchor->SetInteractable(!value);
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnPositionValueChanged(const std::string& typed) {
  if (!currentTutorial) return;
  // Text that cannot be read as a number counts as 0, the value of "Bottom".
  currentTutorial->TutorialInfo.yAnchor = Text::ParseFloat(typed).value_or(0);
  *MaptoolManager::IsChanged = true;
}

void MaptoolTutorialSelectPanel::OnSlotChanged() {
  if (!currentTutorial) return;
  TutorialInfo& step = currentTutorial->TutorialInfo;
  // Both values are stored before the text handler runs, since the row's label shows the number of
  // cells.
  step.touchableSlots = board->GetTutorialHighlightSlots();
  step.startSlot = board->GetTutorialStartSlot();
  // Moving the start mark is an edit too, so this also marks the level as changed.
  OnTextEndEdit(tutorialText->Text());
}

void MaptoolTutorialSelectPanel::InitAnchorType() {
  // The text "0.5" stops at index 2, "Center", and locks the field. "0.25" matches no preset, so
  // the search ends at index 3, "Custom", and the field stays open.
  int index = 0;
  while (kAnchorPresets[index].value && tutorialAnchor->Text() != kAnchorPresets[index].value) ++index;
  tutorialAnchorSelect->SetValueWithoutNotify(index);
  tutorialAnchor->SetInteractable(!kAnchorPresets[index].value);
}

}  // namespace Pebblegrid::Maptool
