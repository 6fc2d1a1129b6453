#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Routine.h"
#include "Platform/ui/kit/Widget.h"

namespace Pebblegrid::Maptool {

/// Blinks where the next preset will be inserted.
class MaptoolGeneratorPresetCursor : public Component {
public:
  Ref<Image> image;

private:
  void OnEnable() override;
  Routine Blink();
};

}  // namespace Pebblegrid::Maptool
