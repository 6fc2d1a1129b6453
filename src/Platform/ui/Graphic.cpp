#include "Platform/ui/Graphic.h"

#include "Platform/render/DrawList.h"

namespace Platform {

void Graphic::PushClip(DrawList& list) const { list.PushClip(GetRect().LocalRect()); }

Paint Graphic::PaintAt(float groupAlpha) const {
  return {color * tint * Color::White().WithAlpha(groupAlpha), blend, isGrey};
}

bool Graphic::Covers(Vec2 worldPoint) const {
  // The bounds rule out a rectangle scaled to nothing, which maps every point to its pivot.
  return GetRect().WorldRect().Contains(worldPoint) &&
         GetRect().LocalRect().Contains(GetNode().LocalToWorld().InversePoint(worldPoint));
}

}  // namespace Platform
