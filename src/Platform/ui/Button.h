#pragma once

#include "Platform/ui/Selectable.h"

namespace Platform {

/// A control that is clicked. It is hit through any graphic at or below its node.
class Button : public Selectable, public ClickHandler {
public:
  /// Does what a click does, unless the button is locked or hidden.
  void Click();
  void OnPointerClick(const PointerEvent&) override { Click(); }

  Event<> onClick;
};

}  // namespace Platform
