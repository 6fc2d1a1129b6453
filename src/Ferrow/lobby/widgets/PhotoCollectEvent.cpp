/*
 * Registers the marker as a component and defines nothing more.
 */
#include "Ferrow/lobby/widgets/PhotoCollectEvent.h"

#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(PhotoCollectEvent);
