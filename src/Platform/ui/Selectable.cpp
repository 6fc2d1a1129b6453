/*
 * Tracks whether a control is pressed or disabled, and shows it by tinting the target graphic and
 * raising `onStateChanged`. Pointer and enable events change the flags, and `ShowState` publishes
 * the result.
 */
#include "Platform/ui/Selectable.h"

#include "Platform/ui/CanvasGroup.h"
#include "Platform/ui/EventSystem.h"

namespace Platform {

void Selectable::SetInteractable(bool value) {
  if (std::exchange(interactable, value) == value) return;
  if (!interactable) {
    // Cleared directly rather than through `SetPressed`, so that listeners hear one change, to
    // disabled.
    isPressed = false;
    if (EventSystem::Focused() == &GetNode()) EventSystem::SetFocus(nullptr);
  }
  ShowState();
}

bool Selectable::CanInteract() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::EffectOn(GetNode()).interactable;
}

Selectable::State Selectable::CurrentState() const {
  // Looks at the control's own flag only: a canvas group that blocks input stops presses through
  // `CanInteract` but does not bring on the disabled tint.
  if (!interactable) return State::Disabled;
  return isPressed ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) { SetPressed(CanInteract()); }

void Selectable::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Selectable::OnEnable() {
  // A clone may have been taken from a control under the player's finger.
  isPressed = false;
  ShowState();
}

void Selectable::OnDisable() { SetPressed(false); }

void Selectable::SetPressed(bool value) {
  if (std::exchange(isPressed, value) != value) ShowState();
}

void Selectable::ShowState() {
  const State state = CurrentState();
  if (targetGraphic)
    targetGraphic->tint = state == State::Normal    ? Color::White()
                          : state == State::Pressed ? pressedTint
                                                    : disabledTint;
  onStateChanged.Raise(state);
}

}  // namespace Platform
