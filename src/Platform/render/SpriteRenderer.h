#pragma once

#include "Platform/render/Paint.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/Sprite.h"

namespace Platform {

/// Shows a sprite with its pivot on the node.
class SpriteRenderer : public Renderer {
public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite(std::move(sprite)) {}

  /// What it covers, in the node's own units.
  Rect LocalBounds() const;
  /// The upright bounds of that in the world.
  Rect WorldBounds() const;
  void Draw(DrawList& list) override;

  Sprite sprite;
  Color color;
  /// Mirrors it about the pivot.
  bool flipX = false;
  bool flipY = false;
  /// Draws it at this size instead of its own: as a nine-slice, or repeated when `isTiled`.
  std::optional<Vec2> size;
  bool isTiled = false;
  Blend blend = Blend::Normal;
  bool isGrey = false;

  DESCRIBE_DERIVED(SpriteRenderer, Renderer, sprite, color, flipX, flipY, size, isTiled, blend, isGrey)
};

}  // namespace Platform
