/*
 * Builds 2D transforms from position, angle and scale, applies them backwards and to rectangles,
 * and parses hex colours.
 */
#include "Platform/core/Math.h"

#include <charconv>

namespace Platform {

Vec2 Rotated(Vec2 vector, float degrees) { return Affine::From({}, degrees, {1, 1}).Vector(vector); }

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t value = 0;
  const char* end = text.data() + text.size();
  // Refuses text with a character that is not a hex digit, as parsing then stops before the end.
  if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
  // With "#FF000080", the shift leaves FF0000 and the low byte 0x80 gives an alpha of 128/255,
  // about 0.5.
  return text.size() == 7 ? Hex(value) : Hex(value >> 8, static_cast<float>(value & 0xFF) / 255);
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float cos = std::cos(Radians(degrees));
  const float sin = std::sin(Radians(degrees));
  return {{cos * scale.x, sin * scale.x}, {-sin * scale.y, cos * scale.y}, position};
}

Vec2 Affine::InversePoint(Vec2 p) const {
  const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
  // A scale of 0 on either axis flattens the plane and has no inverse.
  if (determinant == 0) return {};
  const float x = p.x - origin.x;
  const float y = p.y - origin.y;
  return {(yAxis.y * x - yAxis.x * y) / determinant, (xAxis.x * y - xAxis.y * x) / determinant};
}

Rect Affine::Bounds(const Rect& rect) const {
  // Turned by 90 degrees, a 4 by 2 rectangle gets the size (0,1)*4 + (1,0)*2 = (2,4).
  return Rect::Around(Point(rect.Center()),
                      glm::abs(xAxis) * std::abs(rect.width) + glm::abs(yAxis) * std::abs(rect.height));
}

}  // namespace Platform
