/*
 * Finds or builds the source behind a sprite and rasterises it on request. Loading looks the id up
 * in a shared map and, on a miss, opens it as white, an emoji or an SVG; a sprite made from a
 * texture has no id and stays out of the map. Sprites compare by the pointer to their source, so
 * it is the map that makes two loads of one id equal. Masking wraps two sources in a third.
 */
#include "Platform/render/Sprite.h"

#include <map>
#include <utility>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/render/Fonts.h"
#include "Platform/render/SvgSource.h"

namespace Platform {
namespace {

using detail::SpriteSource;
using detail::SvgSource;

constexpr std::string_view kEmojiPrefix = "emoji/";
constexpr std::string_view kWhiteId = "white";
constexpr float kEmojiUnits = 64;
constexpr std::uint8_t kHalfOpaque = 128;

class EmojiSource final : public SpriteSource {
public:
  explicit EmojiSource(std::string_view spriteId) {
    id = spriteId;
    size = Vec2(kEmojiUnits);
    maxDensity = Fonts::kEmojiPixels / kEmojiUnits;
  }

  Texture Rasterise(Vec2i pixels) const override {
    return Fonts::RenderEmoji(id.substr(kEmojiPrefix.size())).Resized(pixels);
  }
};

class TextureSource final : public SpriteSource {
public:
  TextureSource(Texture picture, float pixelsPerUnit) : texture(std::move(picture)) {
    // A texture of 200 by 100 pixels at 2 pixels per unit measures 100 by 50 units.
    size = Vec2(texture.Size()) / pixelsPerUnit;
    maxDensity = pixelsPerUnit;
  }

  Texture Rasterise(Vec2i pixels) const override { return texture.Resized(pixels); }

private:
  Texture texture;
};

class MaskedSource final : public SpriteSource {
public:
  using Part = std::shared_ptr<const SpriteSource>;

  // The base is copied from `shown` before that pointer is moved, which carries over the picture's
  // size and pivot. The body must use the members, as both parameters are empty by then.
  MaskedSource(Part shown, Part shape) : SpriteSource(*shown), picture(std::move(shown)), mask(std::move(shape)) {
    // The id becomes a key in `sources`, so it is given only when both parts have one; otherwise
    // different textures would share a key.
    id = picture->id.empty() || mask->id.empty() ? "" : fmt::format("{} in {}", picture->id, mask->id);
    maxDensity = std::max(picture->maxDensity, mask->maxDensity);
    // The copied base may already hold the rectangles of the uncut picture, which would be wrong
    // for the masked one.
    opaqueParts.reset();
  }

  Texture Rasterise(Vec2i pixels) const override {
    Texture result = picture->Rasterise(pixels);
    const Texture shape = mask->Rasterise(pixels);
    const Pixel* cover = shape.Pixels().data();
    // Walks both pictures in step, which relies on their having the same pixel count. Alphas of
    // 200 and 128 give 25600 / 255, cut to 100.
    for (Pixel& pixel : result.Pixels()) pixel.a = pixel.a * cover++->a / 255;
    return result;
  }

private:
  Part picture;
  Part mask;
};

/// Every sprite that has an id. One that could not be loaded is null, so it is looked for only once.
ProcessState<std::map<std::string, std::shared_ptr<const SpriteSource>, std::less<>>> sources;

std::shared_ptr<const SpriteSource> Open(std::string_view id) {
  if (!Sprite::Exists(id)) {
    Log::Missing("sprite", id);
    return nullptr;
  }
  if (id == kWhiteId) {
    auto white = std::make_shared<TextureSource>(Texture(Vec2i(1), Pixel::From(Color::White())), 1);
    white->id = id;
    return white;
  }
  if (id.starts_with(kEmojiPrefix)) return std::make_shared<EmojiSource>(id);
  std::shared_ptr<const SpriteSource> svg;
  // `svg` stays null unless the source is fully constructed, and `Load` then stores that null.
  Contain("loading a sprite", [&] { svg = std::make_shared<SvgSource>(id); });
  return svg;
}

/// Cuts each row into opaque runs, and grows a run upward for as long as the next row has the very same one.
std::vector<Rect> FindOpaqueParts(const Texture& texture) {
  std::vector<Rect> parts;
  // Indices of the parts whose upper edge touches the row being read, so only these can still
  // grow.
  std::vector<size_t> reachingRow;
  for (int y = 0; y < texture.Height(); ++y) {
    const std::vector<size_t> below = std::exchange(reachingRow, {});
    const Pixel* row = &texture.Pixels()[y * texture.Width()];
    for (int x = 0; x < texture.Width(); ++x) {
      const int start = x;
      while (x < texture.Width() && row[x].a >= kHalfOpaque) ++x;
      if (x == start) continue;
      // Here `x` is one past the run. The loop's own increment then skips the pixel that ended it,
      // which is known not to be opaque.
      const Rect run = Rect::FromCorners(Vec2(start, y), Vec2(x, y + 1));
      // Runs from 2 to 5 in rows 0 and 1 become one part of height 2; a run from 2 to 6 in row 2
      // starts another. Comparing floats exactly works because both are whole pixel counts.
      const auto same =
          std::ranges::find_if(below, [&](size_t i) { return parts[i].x == run.x && parts[i].width == run.width; });
      reachingRow.push_back(same == below.end() ? parts.size() : *same);
      if (same == below.end())
        parts.push_back(run);
      else
        ++parts[*same].height;
    }
  }
  const Vec2 size = texture.Size();
  // Pixels become shares of the picture: in a texture 4 wide, 1 to 3 becomes 0.25 to 0.75.
  for (Rect& part : parts) part = Rect::FromCorners(part.Min() / size, part.Max() / size);
  return parts;
}

}  // namespace

Sprite Sprite::Load(std::string_view id) {
  if (id.empty()) return {};
  auto found = sources->find(id);
  if (found == sources->end()) found = sources->emplace(id, Open(id)).first;
  return Sprite(found->second);
}

bool Sprite::Exists(std::string_view id) {
  if (id.starts_with(kEmojiPrefix)) return Fonts::HasEmoji(id.substr(kEmojiPrefix.size()));
  return id == kWhiteId || SvgSource::Exists(id);
}

Sprite Sprite::White() { return Load(kWhiteId); }

Sprite Sprite::FromTexture(Texture texture, Vec2 pivot, float pixelsPerUnit) {
  // Also keeps the size from being divided by zero.
  if (texture.IsEmpty() || pixelsPerUnit <= 0) return {};
  auto source = std::make_shared<TextureSource>(std::move(texture), pixelsPerUnit);
  source->pivot = pivot;
  return Sprite(std::move(source));
}

Sprite Sprite::FromTexture(const Texture& texture, const Rect& part, Vec2 pivot, float pixelsPerUnit) {
  return FromTexture(texture.GetPixels(part.Min(), part.Size()), pivot, pixelsPerUnit);
}

Sprite Sprite::MaskedBy(const Sprite& mask) const {
  if (!source || !mask) return *this;
  const auto masked = std::make_shared<MaskedSource>(source, mask.source);
  // If the pair was masked before, `try_emplace` keeps the stored source and the new one is
  // dropped, so the results compare equal. Without an id, each call gives a distinct sprite.
  return Sprite(masked->id.empty() ? masked : sources->try_emplace(masked->id, masked).first->second);
}

const std::string& Sprite::Id() const {
  static const std::string none;
  return source ? source->id : none;
}

Vec2 Sprite::Size() const { return source ? source->size : Vec2(0); }

Vec2 Sprite::Pivot() const { return source ? source->pivot : Vec2(0.5f); }

SliceBorder Sprite::Border() const { return source ? source->border : SliceBorder{}; }

Texture Sprite::Pixels(float pixelsPerUnit) const {
  return source ? source->Rasterise(source->PixelSize(pixelsPerUnit)) : Texture();
}

std::span<const Rect> Sprite::OpaqueParts() const {
  if (!source) return {};
  // Worked out on the first call and kept in the source, so the returned span is valid only while
  // that source lives. An infinite density cannot size a raster, so 1 pixel per unit is used
  // instead.
  if (!source->opaqueParts)
    source->opaqueParts = FindOpaqueParts(Pixels(std::isinf(source->maxDensity) ? 1 : source->maxDensity));
  return *source->opaqueParts;
}

void ReadJson(const JsonReader& json, Sprite& value) { value = Sprite::Load(json.Text()); }

}  // namespace Platform
