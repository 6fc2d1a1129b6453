/*
 * Registers the component, which only holds data and has no behaviour here.
 */
#include "Pebblegrid_InGame/view/MaterialAssistant.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(MaterialAssistant);

}  // namespace Pebblegrid
