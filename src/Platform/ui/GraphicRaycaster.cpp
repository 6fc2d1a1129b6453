/*
 * Has the event system started whenever a raycaster is enabled beside its canvas.
 */
#include "Platform/ui/GraphicRaycaster.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/EventSystem.h"

namespace Platform {

REGISTER_COMPONENT(GraphicRaycaster);

void GraphicRaycaster::OnEnable() { detail::StartEventSystem(); }

}  // namespace Platform
