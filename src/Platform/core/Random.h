#pragma once

#include <cstdint>

#include "Platform/core/Math.h"

namespace Platform {

/// The unseeded random source, for looks and for choices that need not replay. The board's rules never draw from it.
namespace Random {

/// From `min` up to but not including `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
/// From 0 up to 1.
float Value();
Vec2 InsideUnitCircle();
/// Makes the rest of this run repeatable, for tests and screenshots.
void Seed(std::uint32_t seed);

}  // namespace Random
}  // namespace Platform
