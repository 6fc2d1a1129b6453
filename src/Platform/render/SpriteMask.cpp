/*
 * Gives a mask's region by mapping the sprite's opaque parts, which run from 0 to 1, over its
 * bounds and into the world.
 */
#include "Platform/render/SpriteMask.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(SpriteMask);

std::vector<Rect> SpriteMask::WorldRegion() const {
  const Affine toWorld = GetNode().LocalToWorld() * Affine::From(sprite.Bounds().Min(), 0, sprite.Size());
  std::vector<Rect> region;
  for (const Rect& part : sprite.OpaqueParts()) region.push_back(toWorld.Bounds(part));
  return region;
}

}  // namespace Platform
