#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

/// Gives the button on its node the click sound and haptic tap, for buttons that do not bounce.
class PlayButtonClickSound : public Component {
private:
  void Start() override;
};
