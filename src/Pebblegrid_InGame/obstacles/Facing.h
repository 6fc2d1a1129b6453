#pragma once

#include "Platform/Prelude.h"

namespace Pebblegrid {

/// The way in which a long obstacle lies from its own cell. The letter is also its text in a parameter.
DESCRIBED_ENUM(Facing, U, D, L, R)

inline Vec2i StepOf(Facing facing) {
  switch (facing) {
    case Facing::D: return {0, -1};
    case Facing::L: return {-1, 0};
    case Facing::R: return {1, 0};
    default: return {0, 1};
  }
}

/// The rotation that turns a picture which is drawn facing up.
inline float DegreesOf(Facing facing) {
  switch (facing) {
    case Facing::D: return 180;
    case Facing::L: return 90;
    case Facing::R: return -90;
    default: return 0;
  }
}

}  // namespace Pebblegrid
