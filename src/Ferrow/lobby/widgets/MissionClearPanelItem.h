#pragma once

#include "Platform/Prelude.h"
#include "Platform/render/Sprite.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid {
struct Mission;
}
namespace Platform {
class Image;
}

/// One goal of a try that failed: its piece, with a tick when it was reached and a cross when it was not.
class MissionClearPanelItem : public Component {
public:
  Kit::Widget Compose();

  void InitUI(const Pebblegrid::Mission& mission, const Sprite& checkIcon);

  Ref<Image> imageMission;
  Ref<Image> imageCheck;
};
