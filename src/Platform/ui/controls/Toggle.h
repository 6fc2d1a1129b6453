#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform {

class ToggleGroup;

/// A control that a click turns on and off.
class Toggle : public Selectable, public ClickHandler {
public:
  bool IsOn() const { return isOn; }
  /// Raises `onValueChanged` if the value changes, as a click does.
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  void OnPointerClick(const PointerEvent&) override;

  /// Active while the toggle is on.
  Ref<Node> onMark;
  /// Active while it is off.
  Ref<Node> offMark;
  /// The toggles of a group are at or below the group's node.
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  DESCRIBE_DERIVED(Toggle, Selectable, isOn, onMark, offMark, group)

private:
  void OnEnable() override;
  void Set(bool value, bool notifies);
  void Apply(bool value, bool notifies);
  void ShowValue() const;

  bool isOn = false;
};

/// Lets only one of its toggles be on. The one that goes off hears of it before the one that comes on.
class ToggleGroup : public Component {
public:
  /// Hidden ones too, in the order of the hierarchy.
  std::vector<Toggle*> Toggles() const;
  /// The toggle that is on, or null.
  Toggle* Selected() const;
  void SetAllOff();

  /// Whether the toggle that is on can be switched off, leaving none.
  bool allowSwitchOff = false;

  DESCRIBE(ToggleGroup, allowSwitchOff)
};

}  // namespace Platform
