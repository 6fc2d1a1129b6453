#pragma once

#include "Platform/animation/Curve.h"
#include "Platform/render/Paint.h"
#include "Platform/render/Renderer.h"
#include "Platform/render/Sprite.h"

namespace Platform {

/// What lines and trails share: a band along a row of points, whose width and colour may change from start to end.
class Ribbon : public Renderer {
public:
  /// Stretched along the band with its left edge at the start. With none, the band is plain colour.
  Sprite sprite;
  float width = 8;
  /// Multiplies the width, from 0 at the start to 1 at the end.
  Curve widthCurve = Curve::Constant(1);
  Color color;
  /// Multiply `color`, spread evenly from start to end.
  std::vector<Color> gradient;
  Blend blend = Blend::Normal;

  DESCRIBE_DERIVED(Ribbon, Renderer, sprite, width, widthCurve, color, gradient, blend)

protected:
  void DrawAlong(DrawList& list, std::vector<Vec2> points, bool isClosed) const;
};

}  // namespace Platform
