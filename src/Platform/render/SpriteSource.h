#pragma once

#include <limits>

#include "Platform/render/Sprite.h"
#include "Platform/render/Texture.h"

namespace Platform::detail {

/// What the copies of one sprite share: its measurements, and the way to paint it at any size.
class SpriteSource {
public:
  virtual ~SpriteSource() = default;

  /// Exactly that many pixels, stretched if need be.
  virtual Texture Rasterise(Vec2i pixels) const = 0;
  /// The whole number of pixels that gives at least that density.
  Vec2i PixelSize(float pixelsPerUnit) const {
    constexpr float kRoundingSlack = 0.01f;
    return glm::max(Vec2i(glm::ceil(size * pixelsPerUnit - kRoundingSlack)), Vec2i(1));
  }

  std::string id;
  Vec2 size{0};
  Vec2 pivot{0.5f};
  SliceBorder border;
  /// The pixels per unit beyond which there is no more detail to show.
  float maxDensity = std::numeric_limits<float>::infinity();
  /// Worked out on first use.
  mutable std::optional<std::vector<Rect>> opaqueParts;
};

}  // namespace Platform::detail
