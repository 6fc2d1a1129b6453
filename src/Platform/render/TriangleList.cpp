#include "Platform/render/TriangleList.h"

#include "Platform/render/Atlas.h"

// The pixel loops stay inside their buffers by clamping, and checking each access would make every screenshot of a
// sanitized build ten times slower.
#define PIXEL_LOOP __attribute__((no_sanitize("address", "undefined")))

namespace Platform {
namespace {

using Corner = TriangleList::Corner;
/// The channels of a colour, or a place in a page, for the processor to work on at once.
using Lanes = float __attribute__((ext_vector_type(4)));
using ByteLanes = std::uint8_t __attribute__((ext_vector_type(4), aligned(1), may_alias));

/// A value that changes evenly across a triangle.
struct Ramp {
  Ramp(const std::array<Corner, 3>& corners, auto valueOf) : origin(corners[0].position), start(valueOf(corners[0])) {
    const Vec2 b = corners[1].position - origin, c = corners[2].position - origin;
    const Lanes toB = valueOf(corners[1]) - start, toC = valueOf(corners[2]) - start;
    const float area = b.x * c.y - c.x * b.y;
    perX = (toB * c.y - toC * b.y) / area;
    perY = (toC * b.x - toB * c.x) / area;
  }

  Lanes At(Vec2 point) const { return start + perX * (point.x - origin.x) + perY * (point.y - origin.y); }

  Vec2 origin;
  Lanes start, perX, perY;
};

/// A row of pixels to be covered, with the values at its first one and their steps.
struct Span {
  Pixel* target;
  int length;
  Lanes texel, texelStep, tint, tintStep;
};

PIXEL_LOOP inline Lanes Load(const Pixel* pixel) {
  return __builtin_convertvector(*reinterpret_cast<const ByteLanes*>(pixel), Lanes);
}

PIXEL_LOOP inline Lanes Limited(Lanes value, Lanes max) {
  return __builtin_elementwise_min(__builtin_elementwise_max(value, Lanes(0)), max);
}

PIXEL_LOOP void PaintSpan(const Span& span, const Pixel* page, int pageWidth, Lanes lastTexel) {
  for (int i = 0; i < span.length; ++i) {
    const Lanes at = Limited(span.texel + span.texelStep * static_cast<float>(i), lastTexel);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const Pixel* near = page + y * pageWidth + x;
    const Lanes low = Load(near) + (Load(near + 1) - Load(near)) * (at.x - x);
    const Lanes high = Load(near + pageWidth) + (Load(near + pageWidth + 1) - Load(near + pageWidth)) * (at.x - x);
    const Lanes color = (low + (high - low) * (at.y - y)) * (span.tint + span.tintStep * static_cast<float>(i));
    const Lanes blended = color + Load(span.target + i) * (1 - color.a / 255) + 0.5f;
    *reinterpret_cast<ByteLanes*>(span.target + i) = __builtin_convertvector(Limited(blended, Lanes(255)), ByteLanes);
  }
}

/// The first pixel whose centre is at or past the coordinate. Shapes that share an edge thus share no pixel.
int FirstPixelFrom(float coordinate, int count) {
  return static_cast<int>(std::clamp(std::ceil(coordinate - 0.5f), 0.f, static_cast<float>(count)));
}

float EdgeX(Vec2 low, Vec2 high, float y) { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }

void PaintTriangle(std::array<Corner, 3> corners, const Texture& page, Texture& target) {
  std::ranges::sort(corners, {}, [](const Corner& corner) { return corner.position.y; });
  const Vec2 low = corners[0].position, middle = corners[1].position, high = corners[2].position;
  const float area = (middle.x - low.x) * (high.y - low.y) - (high.x - low.x) * (middle.y - low.y);
  if (!std::isnormal(area)) return;

  const Vec2 pageSize = page.Size();
  const Ramp texel(corners, [&](const Corner& c) { return Lanes{c.uv.x * pageSize.x, c.uv.y * pageSize.y, 0, 0}; });
  const Ramp tint(corners, [](const Corner& c) { return Load(&c.color) / 255; });
  constexpr float kPastLastPair = 1.001f;
  const Lanes lastTexel{pageSize.x - kPastLastPair, pageSize.y - kPastLastPair, 0, 0};

  const int endRow = FirstPixelFrom(high.y, target.Height());
  for (int row = FirstPixelFrom(low.y, target.Height()); row < endRow; ++row) {
    const float y = row + 0.5f;
    const float longSide = EdgeX(low, high, y);
    const float shortSide = y < middle.y ? EdgeX(low, middle, y) : EdgeX(middle, high, y);
    const int first = FirstPixelFrom(std::min(longSide, shortSide), target.Width());
    const int end = FirstPixelFrom(std::max(longSide, shortSide), target.Width());
    const Vec2 start(first + 0.5f, y);
    PaintSpan({target.Pixels().data() + row * target.Width() + first, end - first, texel.At(start) - 0.5f, texel.perX,
               tint.At(start), tint.perX},
              page.Pixels().data(), page.Width(), lastTexel);
  }
}

}  // namespace

void TriangleList::Clear(Pixel color) {
  background = color;
  corners.clear();
  indices.clear();
  batches.clear();
}

Texture TriangleList::Rasterise() const {
  Texture picture(size, background);
  for (const Batch& batch : batches) {
    const Corner* own = &corners[batch.firstCorner];
    for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3)
      PaintTriangle({own[indices[i]], own[indices[i + 1]], own[indices[i + 2]]}, batch.page->pixels, picture);
  }
  return picture;
}

}  // namespace Platform
