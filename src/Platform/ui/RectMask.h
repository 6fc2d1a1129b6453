#pragma once

#include "Platform/ui/UIComponent.h"

namespace Platform {

/// Cuts off whatever is below its node at the upright bounds of its rectangle, for the eye and for the pointer. A
/// nested canvas with its own sorting is not cut.
class RectMask : public UIComponent {
public:
  Padding padding;

  DESCRIBE(RectMask, padding)
};

}  // namespace Platform
