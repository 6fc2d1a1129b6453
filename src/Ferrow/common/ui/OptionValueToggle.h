#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Animator;
class Toggle;
}  // namespace Platform

/// A switch of the settings that shows and applies one setting. A subclass says how the setting is read and applied.
class OptionValueToggle : public Component {
public:
  static constexpr const char* kIsOnParameter = "IsOn";
  static constexpr const char* kOnState = "SettingToggle_ON";
  static constexpr const char* kOffState = "SettingToggle_OFF";

  virtual ~OptionValueToggle() = default;

  /// The toggle's change; clicks, applies the setting and moves the switch.
  void ValueChanged(bool isOn);

protected:
  virtual void OnValueChange(bool isOn) = 0;
  virtual bool GetValue() = 0;

  void Awake() override;
  void OnEnable() override;

  Ref<Toggle> toggle;
  Ref<Animator> anim;
};
