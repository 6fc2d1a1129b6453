/*
 * Registers `RectMask`, which holds padding and no behaviour.
 */
#include "Platform/ui/RectMask.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(RectMask);

}  // namespace Platform
