#pragma once

#include "Platform/core/Describe.h"
#include "Platform/core/Math.h"

namespace Platform {

/// `Additive` adds light to what is behind, for glows and sparks. Mixing the two costs no draw call.
DESCRIBED_ENUM(Blend, Normal, Additive)

/// How a picture is put on the screen.
struct Paint {
  /// Multiplies the picture.
  Color color;
  Blend blend = Blend::Normal;
  /// Takes the picture's own colours away first, for what is locked or disabled.
  bool isGrey = false;
};

/// The way in which a partly filled picture grows. The radial ones sweep around its centre from twelve o'clock.
DESCRIBED_ENUM(FillDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, Anticlockwise)

}  // namespace Platform
