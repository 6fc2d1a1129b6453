#pragma once

#include <vector>

#include "Larchway.Module.Template/popup/Popup.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

/// A tip to read while something loads: one of a handful, picked afresh each time it shows.
class PopupLoadingTooltip : public Popup {
public:
  /// The terms of the tips, in the order of `objTooltip`.
  static constexpr const char* kTipTerms[] = {"Tooltip_Specials", "Tooltip_Boosters", "Tooltip_Lives", "Tooltip_Stars",
                                              "Tooltip_Combos"};

  PopupLoadingTooltip();

  Kit::Widget Compose();

  std::vector<Ref<Node>> objTooltip;

private:
  void OnEnable() override;
};
