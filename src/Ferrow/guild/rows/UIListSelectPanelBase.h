#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/UIComponent.h"

namespace Community::Guild::UI {

/// A left and right picker over `data`, wrapping at both ends, that shows the chosen value's text. Its buttons are
/// wired to `OnPrevValue` and `OnNextValue` by the screen that holds it.
template <class T>
class UIListSelectPanelBase : public UIComponent {
public:
  virtual void OnPrevValue() {
    if (data.empty()) return;
    _selectIndex = _selectIndex <= 0 ? static_cast<int>(data.size()) - 1 : _selectIndex - 1;
    SetView(_selectIndex);
  }
  virtual void OnNextValue() {
    if (data.empty()) return;
    _selectIndex = _selectIndex + 1 >= static_cast<int>(data.size()) ? 0 : _selectIndex + 1;
    SetView(_selectIndex);
  }
  /// An index outside `data` shows the first value.
  virtual void SetView(int index) {
    if (index < 0 || index >= static_cast<int>(data.size())) index = 0;
    if (!Txt_SelectValue || data.empty()) return;
    Txt_SelectValue->SetText(ToText(data[static_cast<std::size_t>(index)]));
  }
  /// The default value while there is nothing to choose from.
  virtual T GetSelectValue() const {
    if (_selectIndex < 0 || _selectIndex >= static_cast<int>(data.size())) return T{};
    return data[static_cast<std::size_t>(_selectIndex)];
  }
  int SelectIndex() const { return _selectIndex; }

  Ref<Label> Txt_SelectValue;
  Ref<Node> Btn_Left;
  Ref<Node> Btn_Right;
  std::vector<T> data;

protected:
  void Awake() override {
    _selectIndex = 0;
    SetView(0);
  }

  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<T, std::string>)
      return std::string(value);
    else {
      std::ostringstream text;
      text << value;
      return text.str();
    }
  }

  int _selectIndex = 0;
};

}  // namespace Community::Guild::UI
