#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Template.h"

namespace Platform {
class Node;
}

namespace Pebblegrid {

class IngameMissionPanel;
class IngameModePanel;

/// Builds the goal and move panels in `root`, an inactive child of a canvas, and binds their fields.
void ComposeBoardHud(Node& root, IngameMissionPanel& missionPanel, IngameModePanel& modePanel);
/// One goal's icon, count and check mark, with an `IngameMissionInfo` on its root.
Template GoalWidgetTemplate();

}  // namespace Pebblegrid
