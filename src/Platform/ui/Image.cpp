/*
 * Draws a sprite in one of four ways and clips by its shape. Both use the same drawn rectangle, so
 * a mask cuts where the image shows.
 */
#include "Platform/ui/Image.h"

#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(Image);

void Image::Draw(DrawList& list, const Paint& paint) {
  const Rect rect = DrawnRect();
  if (rect.IsEmpty()) return;
  switch (type) {
    case Type::Simple: return list.Draw(sprite, rect, paint);
    case Type::Sliced: return list.DrawSliced(sprite, rect, paint, patternScale);
    case Type::Tiled: return list.DrawTiled(sprite, rect, paint, patternScale);
    case Type::Filled:
      return list.DrawFilled(sprite, rect, fillDirection, Clamp01(fillAmount), paint, fillStartDegrees);
  }
}

void Image::PushClip(DrawList& list) const { sprite ? list.PushClip(sprite, DrawnRect()) : Graphic::PushClip(list); }

Rect Image::DrawnRect() const {
  const Rect rect = GetRect().LocalRect();
  if (!preserveAspect || !sprite) return rect;
  const Vec2 factors = rect.Size() / sprite.Size();
  // The smaller factor keeps both sides inside: a 100 by 50 sprite in a 200 by 200 rectangle has
  // factors 2 and 4, so it is drawn 200 by 100.
  return Rect::Around(rect.Center(), sprite.Size() * std::min(factors.x, factors.y));
}

}  // namespace Platform
