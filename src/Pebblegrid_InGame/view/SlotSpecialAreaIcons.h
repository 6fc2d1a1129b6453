#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

class SlotObject;

/// Cycles a cell's icon through the pieces that its spawner drops.
class SlotSpecialAreaIcons : public Component {
public:
  /// `rendererIndex` says which sprite renderer of the cell's view shows the icon.
  void Initialize(SlotObject* cell, int rendererIndex);
  /// Shows the view's sprite that is named like the spawner's next key, such as "N:R". Its animation calls this.
  void ChangeSprite();

private:
  Ref<SlotObject> slot;
  int spriteAssistantIndex = 0;
  size_t index = 0;
};

}  // namespace Pebblegrid
