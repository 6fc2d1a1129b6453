#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// A cell that the tutorial step being edited lights up.
class MaptoolTutorialPoint : public Component {
public:
  Kit::Widget Compose();

  void SetState(bool isStart) {
    isStartPoint = isStart;
    startPointText->SetActive(isStart);
  }

  /// Whether the step's move starts here.
  bool isStartPoint = false;

private:
  Ref<Node> startPointText;
};

}  // namespace Pebblegrid::Maptool
