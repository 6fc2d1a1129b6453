/*
 * Registers `Mask`, which holds a flag and no behaviour.
 */
#include "Platform/ui/Mask.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Mask);

}  // namespace Platform
