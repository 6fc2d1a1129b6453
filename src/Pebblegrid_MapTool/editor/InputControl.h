#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Event.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// An integer field with a range and two step buttons. Layouts make one with `Kit::IntField`. Like all of the editor's
/// widgets it is wired by its layout, so it works before its panel has ever been shown.
class InputControl : public Component {
public:
  static constexpr int kDefaultLimit = 99999;

  Kit::Widget Compose();

  /// Shows the number, clamped. With `notify`, a changed text raises `onValueChanged`.
  void SetText(int num, bool notify = true);
  /// The number as typed, which may be out of range; 0 when the text is none.
  int GetValue() const;
  int Value() const { return GetValue(); }
  int Clamp(std::int64_t number) const;

  void OnValueChanged(const std::string& text);
  void OnEndEdit(const std::string& text);
  void OnClickPrev() { Step(-1); }
  void OnClickNext() { Step(1); }

  Ref<TextField> input;
  Ref<Button> buttonPrev;
  Ref<Button> buttonNext;
  int minValue = -kDefaultLimit;
  int maxValue = kDefaultLimit;
  /// Both carry the clamped number. A step button raises both.
  Event<int> onValueChanged;
  Event<int> onEndEdit;

private:
  void Step(int by);
};

}  // namespace Pebblegrid::Maptool
