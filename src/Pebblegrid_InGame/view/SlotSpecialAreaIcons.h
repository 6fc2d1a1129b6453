#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Pebblegrid {

class SlotObject;

/// Cycles a cell's icon through the pieces that its spawner drops.
class SlotSpecialAreaIcons : public Component {
public:
  /// `rendererIndex` says which sprite renderer of the cell's view shows the icon.
  void Initialize(SlotObject* cell, int rendererIndex);
  /// Shows the view's sprite that is named like the spawner's next key, such as "N:R". So does the animation
  /// event "ChangeSprite".
  void ChangeSprite();

private:
  void Awake() override;

  Ref<SlotObject> slot;
  int spriteAssistantIndex = 0;
  size_t index = 0;
};

}  // namespace Pebblegrid
