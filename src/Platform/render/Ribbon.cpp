#include "Platform/render/Ribbon.h"

#include "Platform/animation/Gradient.h"
#include "Platform/render/DrawList.h"

namespace Platform {
namespace {

/// In half widths. A sharper corner is cut short rather than drawn as a spike.
constexpr float kMaxMitre = 2;

/// From a point to the left edge of a band of width 2 that comes in and goes out in these directions.
Vec2 EdgeOffset(Vec2 in, Vec2 out) {
  const Vec2 sum = Normalized(in + out);
  const Vec2 along = sum == Vec2(0) ? in : sum;
  return Vec2(-along.y, along.x) / std::max(glm::dot(along, in), 1 / kMaxMitre);
}

}  // namespace

void Ribbon::DrawAlong(DrawList& list, std::vector<Vec2> points, bool isClosed) const {
  if (isClosed && !points.empty()) points.push_back(points.front());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 2) return;

  const size_t last = points.size() - 1;
  const auto direction = [&](size_t segment) { return Normalized(points[segment + 1] - points[segment]); };
  float length = 0;
  for (size_t i = 0; i < last; ++i) length += glm::distance(points[i], points[i + 1]);

  std::vector<Vertex> vertices;
  vertices.reserve(2 * points.size());
  float travelled = 0;
  for (size_t i = 0; i <= last; ++i) {
    if (i > 0) travelled += glm::distance(points[i - 1], points[i]);
    const float share = InverseLerp(0, length, travelled);
    const Vec2 in = direction(i > 0 ? i - 1 : isClosed ? last - 1 : 0);
    const Vec2 out = direction(i < last ? i : isClosed ? 0 : last - 1);
    const Vec2 offset = EdgeOffset(in, out) * (width * widthCurve(share) / 2);
    const Color tint = GradientAt(gradient, share);
    vertices.push_back({points[i] + offset, {share, 1}, tint});
    vertices.push_back({points[i] - offset, {share, 0}, tint});
  }
  list.DrawStrip(sprite ? sprite : Sprite::White(), vertices, {.color = color, .blend = blend});
}

}  // namespace Platform
