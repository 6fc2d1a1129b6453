/*
 * Pictures are looked up by a key of source, pixel size and greyness, or of glyph details, and are
 * rasterised only when the key is missing. A new picture gets a rim and premultiplied colours,
 * goes into a page, and leaves a note of the changed block there for the upload. `BeginFrame` is
 * the one place where slots are dropped, so it must run before a frame's first lookup and not
 * between lookups whose references are still in use.
 */
#include "Platform/render/Atlas.h"

#include "Platform/core/ProcessState.h"
#include "Platform/device/Screen.h"
#include "Platform/render/SpriteSource.h"

namespace Platform {
namespace {

constexpr int kPageSide = 2048;
/// A picture with a longer side gets a page of its own.
constexpr int kMaxSharedSide = kPageSide / 2;
constexpr float kMaxPictureSide = 4000;
constexpr std::int64_t kMaxStoredPixels = 16 * kPageSide * kPageSide;
/// Each picture's outermost pixels are repeated around it, so that filtering never reaches a neighbour.
constexpr int kRim = 1;
constexpr int kShelfStep = 8;
/// How far a picture may be enlarged before it is rasterised more finely.
constexpr float kMaxMagnification = 1.25f;
constexpr float kMinDensityFactor = 0.25f;
constexpr float kMaxDensityFactor = 4;
// Outlines are rounded to quarter pixels, so 1.3 becomes 5 steps, or 1.25 pixels, and near-equal
// widths share a slot.
constexpr float kOutlineStepsPerPixel = 4;

ProcessState<Atlas> atlas;

// Works on colours not yet multiplied by alpha, so it must run before `Store`. The weights add up
// to 100, so white stays 255.
void MakeGrey(Texture& picture) {
  for (Pixel& pixel : picture.Pixels())
    pixel.r = pixel.g = pixel.b = (pixel.r * 30 + pixel.g * 59 + pixel.b * 11) / 100;
}

Texture PremultipliedWithRim(const Texture& picture) {
  Texture framed(picture.Size() + 2 * kRim);
  Pixel* out = framed.Pixels().data();
  for (int y = -kRim; y < picture.Height() + kRim; ++y) {
    // Clamping the row and column repeats the edge pixels in the rim. It needs a picture of at
    // least one pixel.
    const Pixel* row = &picture.Pixels()[std::clamp(y, 0, picture.Height() - 1) * picture.Width()];
    for (int x = -kRim; x < picture.Width() + kRim; ++x) {
      const Pixel pixel = row[std::clamp(x, 0, picture.Width() - 1)];
      const auto scaled = [&](int channel) { return static_cast<std::uint8_t>((channel * pixel.a + 127) / 255); };
      *out++ = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
  }
  return framed;
}

}  // namespace

size_t Atlas::KeyHash::operator()(const Key& key) const {
  constexpr size_t kMixer = 1'000'003;
  size_t hash = std::hash<const void*>()(key.source);
  for (const int detail : key.details) hash = hash * kMixer + detail;
  return hash;
}

Atlas& Atlas::Get() { return *atlas; }

void Atlas::BeginFrame() {
  const Vec2 ratio = Vec2(Screen::Size()) / Vec2(Screen::kReferenceSize);
  const float scale = std::min(ratio.x, ratio.y);
  // This also resets `screenScale` to 1, so the new scale is stored afterwards.
  if (scale != screenScale || storedPixels > kMaxStoredPixels) *this = {};
  screenScale = scale;

  // A sprite made from a texture cannot be asked for again once only the atlas holds it.
  const auto isAbandoned = [this](const Sprite& sprite) {
    const auto isSame = [&](const auto& entry) { return entry.second == sprite; };
    // Each entry holds one reference. A sprite kept at two sizes has a count of 2 when nobody else
    // holds it, and 3 while one other holder remains.
    return sprite.Id().empty() && sprite.source.use_count() == std::ranges::count_if(sprites, isSame);
  };
  // The counts above read `sprites`, so it stays whole while slots are erased, and is trimmed to
  // match afterwards.
  for (const auto& [key, sprite] : sprites)
    if (isAbandoned(sprite)) slots.erase(key);
  std::erase_if(sprites, [this](const auto& entry) { return !slots.contains(entry.first); });
}

float Atlas::DensityFor(float pixelsPerUnit) const {
  // At a screen scale of 1, 1.2 pixels per unit stops at factor 1, which covers up to 1.25, while
  // 1.5 goes on to 2.
  float factor = kMinDensityFactor;
  while (factor < kMaxDensityFactor && screenScale * factor * kMaxMagnification < pixelsPerUnit) factor *= 2;
  return screenScale * factor;
}

const AtlasSlot& Atlas::SlotOf(const Sprite& sprite, float density, bool isGrey) {
  const detail::SpriteSource& source = *sprite.source;
  const float longestSide = std::max(source.size.x, source.size.y);
  // The key holds the resulting pixel size, not the density, so requests beyond the source's limit
  // share one slot.
  const Vec2i size = source.PixelSize(std::min({density, source.maxDensity, kMaxPictureSide / longestSide}));
  const Key key{&source, {size.x, size.y, isGrey}};
  if (const auto found = slots.find(key); found != slots.end()) return found->second;

  Texture picture = source.Rasterise(size);
  if (isGrey) MakeGrey(picture);
  sprites.emplace_back(key, sprite);
  return slots[key] = Store(picture, source.id.empty());
}

const AtlasSlot& Atlas::SlotOf(const Fonts::Glyph& glyph, int emPixels, float outlinePixels) {
  const int outlineSteps = RoundToInt(outlinePixels * kOutlineStepsPerPixel);
  const auto [entry, isNew] = slots.try_emplace({nullptr, {int(glyph.code), glyph.face, emPixels, outlineSteps}});
  AtlasSlot& slot = entry->second;
  if (isNew) {
    const Fonts::GlyphPicture picture = Fonts::Render(glyph, emPixels, outlineSteps / kOutlineStepsPerPixel);
    if (!picture.texture.IsEmpty()) slot = Store(picture.texture, false);
    // Set after `Store`, whose result replaces the whole slot. A blank glyph keeps its entry too,
    // so it is not rendered again.
    slot.placement = Rect::FromCorners(picture.offset, picture.offset + picture.texture.Size());
  }
  return slot;
}

AtlasSlot Atlas::Store(const Texture& picture, bool wantsOwnPage) {
  Texture framed = PremultipliedWithRim(picture);
  const Vec2i size = framed.Size();
  // Pages of textures go with their sprites, so they do not pile up.
  if (!wantsOwnPage) storedPixels += size.x * size.y;

  AtlasSlot slot;
  Vec2i corner(0);
  if (wantsOwnPage || std::max(size.x, size.y) > kMaxSharedSide) {
    slot.page = std::make_shared<AtlasPage>(std::move(framed));
  } else {
    Shelf& shelf = ShelfFor(size);
    slot.page = shelf.page;
    corner = shelf.next;
    shelf.next.x += size.x;
    slot.page->pixels.SetPixels(corner, framed);
  }
  slot.page->changes.push_back(Rect::FromCorners(corner, corner + size));
  const Vec2 pageSize = slot.page->pixels.Size();
  // The rim is left out: a 34-pixel framed block at the page's corner spans 1/2048 to 33/2048.
  slot.uv = Rect::FromCorners(Vec2(corner + kRim) / pageSize, Vec2(corner + size - kRim) / pageSize);
  return slot;
}

Atlas::Shelf& Atlas::ShelfFor(Vec2i size) {
  // A height of 34 becomes 40, and such a picture may use shelves from 40 to 60 high, which limits
  // the wasted space.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  for (Shelf& shelf : shelves)
    if (shelf.height >= height && shelf.height <= height * 3 / 2 && shelf.next.x + size.x <= kPageSide) return shelf;

  // With no shelves yet, `bottom` is the page's full side, so the next test fails and a page is
  // made.
  const int bottom = shelves.empty() ? kPageSide : shelves.back().next.y + shelves.back().height;
  if (bottom + height <= kPageSide) return shelves.emplace_back(Shelf{shelves.back().page, {0, bottom}, height});
  return shelves.emplace_back(Shelf{std::make_shared<AtlasPage>(Texture(Vec2i(kPageSide))), {0, 0}, height});
}

}  // namespace Platform
