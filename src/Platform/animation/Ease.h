#pragma once

#include <cstdint>

#include "Platform/core/Describe.h"

namespace Platform {

// clang-format off
/// The pace of a movement. `In` starts gently, `Out` ends gently, and `Step` holds still and then jumps at the end.
DESCRIBED_ENUM_OF(Ease, std::uint8_t,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Linear, Step)
// clang-format on

/// How far along a movement is at time `t`: exactly 0 up to 0 and exactly 1 from 1 on. It may overshoot in between.
float Eased(Ease ease, float t);

}  // namespace Platform
