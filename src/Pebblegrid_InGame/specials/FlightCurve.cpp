/*
 * Places the control point of a homing curve and estimates the curve's length.
 */
#include "Pebblegrid_InGame/specials/FlightCurve.h"

#include "Pebblegrid_InGame/board/Global.h"
#include "Pebblegrid_InGame/board/Util.h"
#include "Pebblegrid_InGame/level/LWRandom.h"

namespace Pebblegrid {
namespace {

constexpr float kShortestWayUnits = 6.f * Global::SlotOffset;
constexpr int kSampleCount = 10;

}  // namespace

// The point lies at right angles to the way. With a scale of 0.5, a two-cell flight counts as six
// cells and bends three cells aside.
Vec3 FlightCurve::GetPointPos(const Vec3& start, const Vec3& end, float distanceScale) {
  const Vec2 direction = Normalized(end - start);
  const Vec2 left(-direction.y, direction.x);
  const Vec2 side = LWRandom::GetUniversalRandomValue(0, 2) == 0 ? left : -left;
  return start + Vec3(side * std::max(glm::length(end - start), kShortestWayUnits) * distanceScale, 0);
}

float FlightCurve::GetBezierDistance(const Vec3& start, const Vec3& center, const Vec3& target) {
  const auto point = [&](int i) { return Vec2(Util::Bezier(1.f / static_cast<float>(i), start, center, target)); };
  float length = 0;
  // The samples run back from the end, at 1, 1/2, 1/3 and so on to 1/10.
  for (int i = 1; i < kSampleCount; ++i) length += glm::distance(point(i), point(i + 1));
  return length;
}

}  // namespace Pebblegrid
