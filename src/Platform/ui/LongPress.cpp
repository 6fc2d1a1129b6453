/*
 * Passes a pointer hold on to the subscribers of `onHold`.
 */
#include "Platform/ui/LongPress.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(LongPress);

void LongPress::OnPointerHold(const PointerEvent&) { onHold.Raise(); }

}  // namespace Platform
