#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid {
struct MissionInfo;
}
namespace Platform {
class Image;
class Label;
}  // namespace Platform

/// One goal of a level that has not started yet: the piece to collect and how many.
class MissionCountUI : public Component {
public:
  Kit::Widget Compose();

  void InitUI(const Pebblegrid::MissionInfo& missionInfo);

  Ref<Image> imageMission;
  Ref<Label> textMissionCount;
};
