/*
 * Raises onClick for pointer and code alike, only while CanInteract holds.
 */
#include "Platform/ui/Button.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Graphic.h"

namespace Platform {

REGISTER_COMPONENT(Button);

void Button::Click() {
  if (CanInteract()) onClick.Raise();
}

}  // namespace Platform
