#include "Pebblegrid_InGame/view/SharedSprite.h"

#include <algorithm>

#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {
namespace {

/// From the top down, and along a row from the left, as the cells of a board draw: where swollen bombs overlap, the
/// lower covers the upper and the right one the left, whatever order they went off in, as when each drew in its cell.
bool DrawsBefore(Vec2 shift, Vec2 other) { return shift.y != other.y ? shift.y > other.y : shift.x < other.x; }

}  // namespace

REGISTER_COMPONENT(SharedSprite);

void SharedSprite::AddCopy(Vec2 shift) {
  // A colour special's hundreds of bombs go off in the order they draw in.
  if (copies.empty() || !DrawsBefore(shift, copies.back()))
    copies.push_back(shift);
  else
    copies.insert(std::ranges::upper_bound(copies, shift, DrawsBefore), shift);
}

void SharedSprite::Draw(DrawList& list) {
  Affine toWorld = GetNode().LocalToWorld();
  if (flipX || flipY) toWorld = toWorld * Affine{{flipX ? -1.f : 1.f, 0}, {0, flipY ? -1.f : 1.f}};
  const Vec2 own = toWorld.origin;
  const Paint paint{color, blend, isGrey};
  // The node's own place takes its turn among the copies.
  const size_t ownTurn = std::ranges::lower_bound(copies, Vec2(0), DrawsBefore) - copies.begin();
  for (size_t turn = 0; turn <= copies.size(); ++turn) {
    toWorld.origin = turn == ownTurn ? own : own + copies[turn < ownTurn ? turn : turn - 1];
    list.SetTransform(toWorld);
    if (!size)
      list.Draw(sprite, paint);
    else if (isTiled)
      list.DrawTiled(sprite, sprite.Bounds(*size), paint);
    else
      list.DrawSliced(sprite, sprite.Bounds(*size), paint);
  }
}

}  // namespace Pebblegrid
