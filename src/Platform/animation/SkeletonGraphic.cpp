/*
 * Passes the canvas's paint to the skeleton on the same node, and draws nothing where that is
 * missing or disabled.
 */
#include "Platform/animation/SkeletonGraphic.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Draw(DrawList& list, const Paint& paint) {
  if (auto* skeleton = GetNode().Get<Skeleton>(); skeleton && skeleton->IsEnabled()) skeleton->DrawWith(list, paint);
}

}  // namespace Platform
