#pragma once

#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Shows what is below its node only where the node's own graphic is opaque, as a round frame does for a portrait. The
/// pointer is cut off at the rectangle. Where a rectangle will do, `RectMask` is much cheaper.
class Mask : public UIComponent {
public:
  bool showMaskGraphic = true;

  DESCRIBE(Mask, showMaskGraphic)
};

}  // namespace Platform
