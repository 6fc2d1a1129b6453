#pragma once

#include "Platform/render/Sprite.h"
#include "Platform/scene/Node.h"

namespace Platform {

/// A shape, not drawn itself, that limits every renderer whose mask interaction is on. Several masks add up.
///
/// The shape is where the sprite is at least half opaque, taken as upright rectangles in the world. That is exact and
/// nearly free for blocky shapes such as a board, and holds for a node that is turned by quarter turns only.
class SpriteMask : public Component {
public:
  SpriteMask() = default;
  explicit SpriteMask(Sprite sprite) : sprite(std::move(sprite)) {}

  std::vector<Rect> WorldRegion() const;

  Sprite sprite;

  DESCRIBE(SpriteMask, sprite)
};

}  // namespace Platform
