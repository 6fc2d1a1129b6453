#pragma once

#include "Platform/Prelude.h"

/// The geometry of flights and blast areas.
namespace Pebblegrid::Util {

/// A quadratic curve; `t` is held between 0 and 1.
Vec3 Bezier(float t, const Vec3& start, const Vec3& point, const Vec3& target);
/// A cubic curve, which runs on beyond its ends.
Vec3 Bezier(float t, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3);

constexpr float DegreeToRadian(float degrees) { return Radians(degrees); }
inline Vec2 GetRotatedPoint(Vec2 point, float degrees) { return Rotated(point, degrees); }

/// The cells from the smallest to the largest offset around `pivot`, both included.
Rect RangeToRect(Vec2i pivot, Vec2i xRange, Vec2i yRange);

}  // namespace Pebblegrid::Util
