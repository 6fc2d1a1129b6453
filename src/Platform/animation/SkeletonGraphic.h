#pragma once

#include "Platform/animation/Skeleton.h"
#include "Platform/ui/Graphic.h"

namespace Platform {

/// Draws the skeleton on its node as part of a canvas: in the tree's order, cut by masks and faded by groups.
class SkeletonGraphic : public Graphic {
public:
  SkeletonGraphic() { raycastTarget = false; }

  /// The node gets one if it has none.
  Skeleton& GetSkeleton() const { return GetNode().GetOrAdd<Skeleton>(); }
  void Draw(DrawList& list, const Paint& paint) override;
  LayoutSize Measure(Axis) const override { return {}; }
};

}  // namespace Platform
