#pragma once

#include <vector>

#include "Pebblegrid_InGame/goals/Mission.h"
#include "Platform/Prelude.h"
#include "Platform/render/Sprite.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

/// The goals of the try that just failed, each ticked or crossed, on the retry offer.
class MissionClearPanel : public Component {
public:
  Kit::Widget Compose();

  /// Gives the items back to the pool and takes one for each goal, in order.
  void InitMissionUI(const std::vector<Pebblegrid::MissionPtr>& missions);

  Ref<Node> missionParent;
  /// Of a `MissionClearPanelItem`.
  Template missionCountPrefab;
  Sprite missionClearIcon;
  Sprite missionFailIcon;
};
