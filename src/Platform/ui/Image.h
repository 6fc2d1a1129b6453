#pragma once

#include "Platform/render/Sprite.h"
#include "Platform/ui/Graphic.h"

namespace Platform {

/// A sprite over its node's rectangle. With no sprite it draws nothing, but still takes the pointer.
///
/// It asks a layout for the sprite's size, unless anything else on its node has an opinion.
class Image : public Graphic {
public:
  DESCRIBED_NESTED_ENUM(Type, Simple, Sliced, Tiled, Filled)

  const Sprite& GetSprite() const { return sprite; }
  void SetSprite(const Sprite& value) { SetLayoutField(sprite, value); }
  /// Gives the rectangle the sprite's own size.
  void SetNativeSize() const { GetRect().SetSize(sprite.Size()); }

  void Draw(DrawList& list, const Paint& paint) override;
  void PushClip(DrawList& list) const override;
  LayoutSize Measure(Axis axis) const override { return {.preferred = Along(sprite.Size(), axis)}; }
  int LayoutPriority() const override { return -1; }

  Type type = Type::Simple;
  /// Fits the sprite into the rectangle instead of stretching it.
  bool preserveAspect = false;
  /// The size of a sliced sprite's border, or of a tile, as a factor on its own.
  float patternScale = 1;
  /// The share that a filled image shows, from 0 to 1.
  float fillAmount = 1;
  FillDirection fillDirection = FillDirection::LeftToRight;
  /// Where a radial fill begins, clockwise from twelve o'clock.
  float fillStartDegrees = 0;

  DESCRIBE_DERIVED(Image, Graphic, sprite, type, preserveAspect, patternScale, fillAmount, fillDirection,
                   fillStartDegrees)

private:
  Rect DrawnRect() const;

  Sprite sprite;
};

}  // namespace Platform
