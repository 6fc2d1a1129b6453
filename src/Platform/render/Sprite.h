#pragma once

#include <memory>
#include <span>
#include <string>

#include "Platform/core/Json.h"
#include "Platform/core/Math.h"

namespace Platform {

class Texture;
namespace detail {
class SpriteSource;
}

/// The margins of a nine-slice picture, which keep their size when it is stretched. In world units.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const SliceBorder&) const = default;
};

/// A picture that can be drawn. It is a cheap value; sprites of the same id compare equal. Nothing is rasterised until
/// it is drawn or its pixels are asked for.
///
/// "board/piece_R" is `content/art/board/piece_R.svg`, "obstacles/color_box_1@G" is that file in the palette "G", and
/// "emoji/🐸" is a colour glyph of 64 units (see docs/content.md).
class Sprite {
public:
  /// No sprite: it has no size and draws nothing.
  Sprite() = default;
  /// The empty id gives no sprite. So does an unknown one, which is also reported as missing.
  static Sprite Load(std::string_view id);
  /// Whether `Load` would find it. Reports nothing.
  static bool Exists(std::string_view id);
  /// A plain white square of one unit, to stretch and tint.
  static Sprite White();
  /// Shows the texture as it is now. `pivot` runs from (0, 0), the lower left corner, to (1, 1).
  static Sprite FromTexture(Texture texture, Vec2 pivot = Vec2(0.5f), float pixelsPerUnit = 1);
  /// The same for a part of it, given in pixels.
  static Sprite FromTexture(const Texture& texture, const Rect& part, Vec2 pivot, float pixelsPerUnit = 1);

  /// This picture cut, with smooth edges, to the shape of `mask` stretched over it: a portrait in a round frame.
  Sprite MaskedBy(const Sprite& mask) const;

  /// Empty for no sprite and for one made from a texture.
  const std::string& Id() const;
  /// In world units.
  Vec2 Size() const;
  /// The point that sits on the node, from (0, 0) at the lower left to (1, 1).
  Vec2 Pivot() const;
  /// The rectangle that it covers when its pivot is at the origin.
  Rect Bounds() const { return Bounds(Size()); }
  /// The same when it is stretched to `size`.
  Rect Bounds(Vec2 size) const { return Rect::FromCorners(-Pivot() * size, (1.f - Pivot()) * size); }
  SliceBorder Border() const;
  bool HasBorder() const { return Border() != SliceBorder{}; }

  /// Rasterises it afresh; keep the result. Include Texture.h to use it.
  Texture Pixels(float pixelsPerUnit = 1) const;
  /// Rectangles that do not overlap and together cover where it is at least half opaque, from (0, 0) to (1, 1).
  std::span<const Rect> OpaqueParts() const;

  explicit operator bool() const { return source != nullptr; }
  bool operator==(const Sprite&) const = default;

private:
  friend class Atlas;
  friend struct std::hash<Sprite>;

  explicit Sprite(std::shared_ptr<const detail::SpriteSource> source) : source(std::move(source)) {}

  std::shared_ptr<const detail::SpriteSource> source;
};

/// A sprite field holds the id.
void ReadJson(const JsonReader& json, Sprite& value);

}  // namespace Platform

template <>
struct std::hash<Platform::Sprite> {
  size_t operator()(const Platform::Sprite& value) const { return std::hash<const void*>()(value.source.get()); }
};
