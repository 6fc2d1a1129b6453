#pragma once

#include "Platform/scene/Component.h"

namespace Platform {

/// Beside a canvas, lets the pointer hit that canvas's graphics. Every canvas that takes input needs its own, a nested
/// one too; disabling it lets the pointer through.
class GraphicRaycaster : public Component {
private:
  void OnEnable() override;
};

}  // namespace Platform
