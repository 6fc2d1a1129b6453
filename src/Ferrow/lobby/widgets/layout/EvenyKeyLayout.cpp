/*
 * Lays the key out as one icon, blank until Init sets its sprite.
 */
#include "Ferrow/lobby/widgets/EvenyKey.h"
#include "Platform/ui/kit/Kit.h"

using namespace Kit;

Widget EvenyKey::Compose() { return Icon("", 72).Name("Key").Bind(imgItem); }
