#pragma once

#include "Pebblegrid_InGame/board/Slot.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// A cell of the edited board.
class MaptoolSlot : public Component {
public:
  Kit::Widget Compose();

  SlotPtr SlotInfo;
  Ref<Image> imageSlot;
};

}  // namespace Pebblegrid::Maptool
