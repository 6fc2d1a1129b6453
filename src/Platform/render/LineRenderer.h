#pragma once

#include "Platform/render/Ribbon.h"

namespace Platform {

/// A line through a list of points. Its depth in the drawing order is its node's; the points' z is ignored.
class LineRenderer : public Ribbon {
public:
  void Draw(DrawList& list) override;

  std::vector<Vec3> points;
  /// Joins the last point to the first.
  bool loop = false;
  /// Whether the points are in the world rather than the node's space.
  bool isWorldSpace = true;

  DESCRIBE_DERIVED(LineRenderer, Ribbon, points, loop, isWorldSpace)
};

}  // namespace Platform
