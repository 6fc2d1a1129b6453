#pragma once

#include "Platform/ui/controls/Toggle.h"

namespace Platform::Kit {

/// Slides its node to the end of its parent that stands for a toggle's value. It follows the value, not the event, so
/// it is also right after a silent change.
class SwitchKnob : public UIComponent {
public:
  Ref<Toggle> toggle;

private:
  void OnEnable() override { hasAppeared = false; }
  void LateUpdate() override;

  bool hasAppeared = false;
};

}  // namespace Platform::Kit
