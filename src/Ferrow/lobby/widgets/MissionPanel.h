#pragma once

#include <vector>

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/scene/Template.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid {
struct MissionInfo;
}

/// The goals of a level before it starts, one counter each, on the start popup.
class MissionPanel : public Component {
public:
  Kit::Widget Compose();

  /// Gives the counters back to the pool and takes one for each goal, in order.
  void InitMissionUI(const std::vector<Pebblegrid::MissionInfo>& missions);

  Ref<Node> missionParent;
  /// Of a `MissionCountUI`.
  Template missionCountPrefab;
};
