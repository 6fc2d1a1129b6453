/*
 * Registers the goal entry as a component with an empty Init.
 */
#include "Ferrow/lobby/widgets/MissionItem.h"

#include "Platform/scene/ComponentRegistry.h"

REGISTER_COMPONENT(MissionItem);

void MissionItem::Init(int /*idx*/) {}
