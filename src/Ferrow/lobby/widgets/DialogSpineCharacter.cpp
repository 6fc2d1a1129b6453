/*
 * Registers a component that only holds data and has no behaviour of its own.
 */
#include "Ferrow/lobby/widgets/DialogSpineCharacter.h"

#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(DialogSpineCharacter);
