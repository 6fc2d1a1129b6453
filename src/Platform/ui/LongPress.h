#pragma once

#include "Platform/ui/PointerHandlers.h"
#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Lets a control be pressed and held as well as tapped: a press that stays still for `EventSystem::kHoldSeconds`
/// raises `onHold`, and the tap that its release would have been is not sent. It reaches the control at or above it,
/// so it can sit beside a `Button` or on a node around one.
class LongPress : public UIComponent, public HoldHandler {
public:
  void OnPointerHold(const PointerEvent& event) override;

  Event<> onHold;
};

}  // namespace Platform
