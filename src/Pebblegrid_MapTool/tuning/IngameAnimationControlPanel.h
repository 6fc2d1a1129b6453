#pragma once

#include <span>

#include "Pebblegrid_InGame/board/Global.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

class InputControl;

/// Tunes the engine's speeds and delays in whole numbers, until the program ends. Nothing is saved.
class IngameAnimationControlPanel : public Component {
public:
  Kit::Widget Compose();

private:
  struct Setting {
    const char* caption;
    Ref<InputControl> IngameAnimationControlPanel::* control;
    Global::Tunable* value;
    /// What the control shows for an engine value of 1.
    float scale = 1;
  };
  static std::span<const Setting> AllSettings();

  void OnEnable() override;
  void OnEndEdit(const Setting* setting, int value);

  Ref<InputControl> inputControlMinVelocity;
  Ref<InputControl> inputControlAccel;
  Ref<InputControl> inputControlMaxVelocity;
  Ref<InputControl> inputControlDropDelay;
  Ref<InputControl> inputControlMatchDelay;
  Ref<InputControl> inputControlSwapTime;
  Ref<InputControl> inputControlMergeTime;
};

}  // namespace Pebblegrid::Maptool
