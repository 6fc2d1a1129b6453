#pragma once

#include "Pebblegrid_InGame/level/TutorialInfo.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// One step in the list of a level's tutorial.
class MaptoolTutorialSelect : public Component {
public:
  using Callback = std::function<void(MaptoolTutorialSelect*)>;

  Kit::Widget Compose();
  void Initialize(Pebblegrid::TutorialInfo info, ToggleGroup& group, Callback onSelected, Callback onRemoved);
  void UpdateText();
  void ToggleOn(bool isOn);

  /// Edited in place.
  Pebblegrid::TutorialInfo TutorialInfo;
  Ref<Label> text;
  Ref<Toggle> toggle;
  Ref<Button> removeButton;

private:
  void OnToggle(bool isOn);
  void OnClickRemove() { onRemove(this); }

  Callback onSelect;
  Callback onRemove;
};

}  // namespace Pebblegrid::Maptool
