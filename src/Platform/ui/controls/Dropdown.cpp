/*
 * Opening clones the pattern row for each option, shows the popup and then places the list;
 * closing cancels the Back subscription and destroys the clones. Rows therefore live only as long
 * as one opening, and `SetOptions` closes first so that none outlives its option. Every change of
 * value ends in `SetValueWithoutNotify`, which also writes the caption.
 */
#include "Platform/ui/controls/Dropdown.h"

#include "Platform/device/Input.h"
#include "Platform/device/Screen.h"
#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/Layout.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Toggle.h"

namespace Platform {

REGISTER_COMPONENT(Dropdown);

void Dropdown::SetOptions(std::vector<std::string> texts) {
  Close();
  options = std::move(texts);
  SetValueWithoutNotify(value);
}

void Dropdown::SetValue(int index) {
  const int before = value;
  SetValueWithoutNotify(index);
  if (value != before) onValueChanged.Raise(value);
}

void Dropdown::SetValueWithoutNotify(int index) {
  // With 3 options, 7 becomes 2. With none the upper bound is -1, and the outer `max` still gives
  // 0.
  value = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
  if (caption) caption->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::Open() {
  if (IsOpen() || options.empty() || !CanInteract()) return;
  for (int index = 0; index < std::ssize(options); ++index) AddRow(index);
  popup->SetActive(true);
  PlaceList();
  backKey = Input::OnApplied().Subscribe(Lifetime(this), [this] {
    if (Input::ConsumeBack()) Close();
  });
}

void Dropdown::Close() {
  if (!IsOpen()) return;
  backKey.Cancel();
  popup->SetActive(false);
  for (Node* row : list->content->GetNode().Children())
    if (row != &rowPattern->GetNode()) row->Destroy();
}

void Dropdown::OnPointerClick(const PointerEvent&) { IsOpen() ? Close() : Open(); }

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // It may be a clone of one that is open.
  backKey = {};
  Close();
  SetValueWithoutNotify(value);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Close();
}

void Dropdown::AddRow(int index) {
  Node& row = rowPattern->GetNode().Clone(&list->content->GetNode());
  row.name = options[index];
  row.GetInChildren<Label>()->SetText(options[index]);
  Toggle& toggle = *row.Get<Toggle>();
  toggle.SetIsOnWithoutNotify(index == value);
  toggle.onValueChanged.Subscribe(Lifetime(this), [this, index](bool) {
    // Closed before the value is set, so a handler of `onValueChanged` finds the list shut and may
    // open it again.
    Close();
    SetValue(index);
  });
  row.SetActive(true);
}

void Dropdown::PlaceList() const {
  Layout::RebuildNow(*popup);
  RectTransform& rect = list->GetRect();
  const float frame = rect.Height() - list->Viewport().Height();
  rect.SetAnchors(Anchor::kBottomLeft, Anchor::kBottomRight).SetPivot(Anchor::kTop).SetAnchoredPosition({});
  // The frame is what the list has around its viewport. With a frame of 20, content of 200 gives
  // 220, and content of 900 stops at `maxListHeight`.
  rect.SetSizeDelta({0, std::min(maxListHeight, list->content->Height() + frame)});
  if (rect.ScreenRect().y < Screen::SafeArea().y)
    rect.SetAnchors(Anchor::kTopLeft, Anchor::kTopRight).SetPivot(Anchor::kBottom);
  const float last = std::max(1.f, static_cast<float>(options.size()) - 1);
  // The first option lies at the top, which is position 1: of 5 options, index 1 gives 0.75. The
  // divisor is at least 1, so a single option does not divide by zero.
  list->SetNormalizedPosition(Axis::Vertical, 1 - static_cast<float>(value) / last);
}

}  // namespace Platform
