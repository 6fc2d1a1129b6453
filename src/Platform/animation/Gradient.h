#pragma once

#include <span>

#include "Platform/core/Math.h"

namespace Platform {

/// The colour at `t`, from 0 to 1, among colours that are spread evenly. White when there are none.
inline Color GradientAt(std::span<const Color> colors, float t) {
  if (colors.size() < 2) return colors.empty() ? Color::White() : colors[0];
  const float place = Clamp01(t) * static_cast<float>(colors.size() - 1);
  const size_t before = std::min(static_cast<size_t>(place), colors.size() - 2);
  return Lerp(colors[before], colors[before + 1], place - static_cast<float>(before));
}

}  // namespace Platform
