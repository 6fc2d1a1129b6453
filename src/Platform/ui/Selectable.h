#pragma once

#include "Platform/ui/Graphic.h"
#include "Platform/ui/PointerHandlers.h"

namespace Platform {

/// The base of controls: it can be locked, knows when it is pressed, and tints a graphic to show both. A subclass that
/// overrides one of its hooks or handlers calls the base.
class Selectable : public UIComponent, public PressHandler, public FocusHandler {
public:
  enum class State { Normal, Pressed, Disabled };

  /// Its own switch.
  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  /// Whether it would react now: it is active, enabled and interactable, and no canvas group locks it.
  bool CanInteract() const;
  State CurrentState() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  /// What is tinted, if anything.
  Ref<Graphic> targetGraphic;
  Color pressedTint = Color::Hex(0xD8D8D8);
  Color disabledTint = Color::Hex(0xA8A8A8);
  /// For a look of its own, such as a squash. Also raised whenever the control is enabled.
  Event<State> onStateChanged;

  DESCRIBE(Selectable, interactable, targetGraphic, pressedTint, disabledTint)

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void SetPressed(bool value);
  void ShowState();

  bool interactable = true;
  bool isPressed = false;
};

}  // namespace Platform
