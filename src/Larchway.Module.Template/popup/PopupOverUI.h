#pragma once

#include "Platform/Prelude.h"
#include "Platform/core/Object.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Canvas;
}

/// Lifts the part of a screen on its node just above the top popup whenever it is shown, for a counter or a hint that
/// must stay in sight while a popup is up. It sorts on a canvas of its own, which it adds to its node when it wakes.
/// With no popup open the canvas keeps its order.
class PopupOverUI : public Component {
public:
  Ref<Canvas> canvas;

private:
  void Awake() override;
  void OnEnable() override;
};
