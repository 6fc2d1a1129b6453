/*
 * Stateless arithmetic for points on curves and for rectangles of cells.
 */
#include "Pebblegrid_InGame/board/Util.h"

namespace Pebblegrid::Util {

Vec3 Bezier(float t, const Vec3& start, const Vec3& point, const Vec3& target) {
  return Lerp(Lerp(start, point, t), Lerp(point, target, t), t);
}

Vec3 Bezier(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3) {
  const float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

Rect RangeToRect(Vec2i pivot, Vec2i xRange, Vec2i yRange) {
  // The 1 takes in the last cell: pivot 5 with offsets -1 to 1 gives corners 4 and 7, covering
  // cells 4, 5 and 6.
  return Rect::FromCorners(pivot + Vec2i(xRange.x, yRange.x), pivot + Vec2i(xRange.y, yRange.y) + 1);
}

}  // namespace Pebblegrid::Util
