#pragma once

#include "Pebblegrid_InGame/level/DynamicBalanceInfo.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid {

namespace Maptool {
class InputControl;
}

/// The field of one weight.
class MaptoolDynamicBalancePanelItem : public Component {
public:
  /// 0 when the text is not a number.
  float Value() const;
  void SetValue(float value);

  Ref<TextField> inputField;
};

/// Edits a level's dynamic-difficulty settings. It works while hidden.
class MaptoolDynamicBalancePanel : public Component {
public:
  Kit::Widget Compose();

  /// Showing a level's settings does not count as an edit.
  void Initialize(const DynamicBalanceInfo& info);
  /// The level record's `dynamic_balance`.
  std::string GetBalanceData() const;

private:
  void OnToggleChanged(bool isOn);
  void OnEdited();

  Ref<Maptool::InputControl> activeRateInputField;
  std::vector<Ref<MaptoolDynamicBalancePanelItem>> items;
  Ref<Toggle> isDefault;
  /// Lies over the weights while the defaults hold.
  Ref<Node> cover;
};

}  // namespace Pebblegrid
