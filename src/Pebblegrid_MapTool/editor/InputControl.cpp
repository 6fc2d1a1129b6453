/*
 * Keeps a text field and an integer range in step. Typed text is parsed and its clamped value
 * raised, while the text itself stays as typed; SetText and the step buttons write the clamped
 * number back.
 */
#include "Pebblegrid_MapTool/editor/InputControl.h"

#include "Platform/core/Text.h"
#include "Platform/ui/controls/TextField.h"

namespace Pebblegrid::Maptool {

void InputControl::SetText(int num, bool notify) {
  const std::string text = std::to_string(Clamp(num));
  notify ? input->SetText(text) : input->SetTextWithoutNotify(text);
}

int InputControl::GetValue() const { return Text::ParseInt(input->Text()).value_or(0); }

void InputControl::OnValueChanged(const std::string& text) {
  if (const auto number = Text::ParseInt(text)) return onValueChanged.Raise(Clamp(*number));
  // A negative number has to begin somehow.
  if (text == "-" && minValue < 0) return;
  input->SetText("0");
}

void InputControl::OnEndEdit(const std::string& text) {
  if (const auto number = Text::ParseInt(text)) return onEndEdit.Raise(Clamp(*number));
  input->SetText("0");
}

// Takes 64 bits so that a step cannot overflow before it is limited: with a maximum of 99999,
// 99999 + 1 gives 100000 and then 99999.
int InputControl::Clamp(std::int64_t number) const {
  return static_cast<int>(std::max<std::int64_t>(minValue, std::min<std::int64_t>(number, maxValue)));
}

void InputControl::Step(int by) {
  const auto number = Text::ParseInt(input->Text());
  // Text that is no number, such as a lone minus sign, is left alone and raises nothing.
  if (!number) return;
  const int next = Clamp(std::int64_t{*number} + by);
  SetText(next);
  onEndEdit.Raise(next);
}

}  // namespace Pebblegrid::Maptool
