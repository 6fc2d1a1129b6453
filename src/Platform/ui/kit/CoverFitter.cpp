/*
 * Scales a picture by the larger of two ratios: 100 by 200 in a rectangle of 300 by 400 becomes
 * 300 by 600.
 */
#include "Platform/ui/kit/CoverFitter.h"

#include "Platform/ui/Image.h"

namespace Platform::Kit {

void CoverFitter::Fit() const {
  if (!picture || !picture->GetSprite()) return;
  const Vec2 size = picture->GetSprite().Size();
  const Vec2 factors = GetRect().Size() / size;
  picture->GetRect().SetSize(size * std::max(factors.x, factors.y));
}

}  // namespace Platform::Kit
