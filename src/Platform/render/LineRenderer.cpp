/*
 * Hands its points to the ribbon, first dropping the node's transform when they are already in the
 * world.
 */
#include "Platform/render/LineRenderer.h"

#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::Draw(DrawList& list) {
  if (isWorldSpace) list.SetTransform({});
  DrawAlong(list, {points.begin(), points.end()}, loop);
}

}  // namespace Platform
