#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class RectTransform;
}

/// Keeps another rectangle at a point of this one, given as fractions of its size, whenever this one changes size.
class RelativePosition : public Component {
public:
  void Place();

  Ref<RectTransform> targetRectTransform;
  /// Fractions of this rectangle's width and height, from its lower left corner.
  Vec2 pivot{0};
  /// In local units.
  Vec2 offset{0};

private:
  void Awake() override;
};
