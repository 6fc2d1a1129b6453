/*
 * Draws a sprite at its own size, tiled or sliced, and reports bounds that match, flips included.
 */
#include "Platform/render/SpriteRenderer.h"

#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

Affine Mirror(bool flipX, bool flipY) { return {{flipX ? -1 : 1, 0}, {0, flipY ? -1 : 1}}; }

}  // namespace

REGISTER_COMPONENT(SpriteRenderer);

Rect SpriteRenderer::LocalBounds() const {
  // Flipping mirrors about the pivot, not the middle: bounds from -10 to 30 become -30 to 10.
  return Mirror(flipX, flipY).Bounds(sprite.Bounds(size.value_or(sprite.Size())));
}

Rect SpriteRenderer::WorldBounds() const { return GetNode().LocalToWorld().Bounds(LocalBounds()); }

void SpriteRenderer::Draw(DrawList& list) {
  if (flipX || flipY) list.SetTransform(GetNode().LocalToWorld() * Mirror(flipX, flipY));
  const Paint paint{color, blend, isGrey};
  // Without a size there is nothing to fill, so `isTiled` has no effect.
  if (!size)
    list.Draw(sprite, paint);
  else if (isTiled)
    list.DrawTiled(sprite, sprite.Bounds(*size), paint);
  else
    list.DrawSliced(sprite, sprite.Bounds(*size), paint);
}

}  // namespace Platform
