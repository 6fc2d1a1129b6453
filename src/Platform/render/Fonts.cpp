#include "Platform/render/Fonts.h"

#include <SDL_ttf.h>

#include <map>

#include "Platform/core/Log.h"
#include "Platform/core/ProcessState.h"
#include "Platform/core/Text.h"
#include "Platform/render/Surface.h"

namespace Platform {
namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/truetype";
/// Pairs of a plain and a bold face, in the order they are searched; then the colour glyphs.
constexpr std::array kFaceFiles{
    "quicksand/Quicksand-Medium.ttf", "quicksand/Quicksand-Bold.ttf", "nanum/NanumSquareRoundR.ttf",
    "nanum/NanumSquareRoundB.ttf",    "nanum/NanumGothic.ttf",        "nanum/NanumGothicBold.ttf",
    "dejavu/DejaVuSans.ttf",          "dejavu/DejaVuSans-Bold.ttf",   "noto/NotoColorEmoji.ttf"};
constexpr int kEmojiFace = kFaceFiles.size() - 1;
/// The only size that the colour font has.
constexpr int kEmojiFontSize = 109;
/// The library measures in whole pixels, so it is asked at a size where they are small.
constexpr int kMeasuringSize = 500;
/// Kerning is the difference of three rounded widths; this many pixels of it are noise.
constexpr int kKerningNoise = 2;

class FaceLibrary {
public:
  FaceLibrary() { TTF_Init(); }
  ~FaceLibrary() {
    for (const Face& face : faces)
      if (face.font) TTF_CloseFont(face.font);
    TTF_Quit();
  }

  /// Null if the face is not installed.
  TTF_Font* Get(int index, int size) {
    Face& face = faces[index];
    if (face.size == 0) {
      const std::string path = fmt::format("{}/{}", kFontFolder, kFaceFiles[index]);
      face.font = TTF_OpenFont(path.c_str(), size);
      if (!face.font) Log::Missing("font", path);
      if (face.font && index != kEmojiFace) TTF_SetFontHinting(face.font, TTF_HINTING_NONE);
    } else if (face.font && face.size != size) {
      TTF_SetFontSize(face.font, size);
    }
    face.size = size;
    return face.font;
  }

  std::map<std::tuple<char32_t, bool, FontFace>, Fonts::Glyph> glyphs;
  std::map<std::tuple<int, char32_t, char32_t>, float> kernings;

private:
  struct Face {
    TTF_Font* font = nullptr;
    int size = 0;
  };

  std::array<Face, kFaceFiles.size()> faces;
};

ProcessState<FaceLibrary> library;

std::optional<Fonts::Glyph> SearchFace(int face, char32_t code) {
  TTF_Font* font = library->Get(face, kMeasuringSize);
  int advance = 0;
  if (font && TTF_GlyphIsProvided32(font, code) &&
      TTF_GlyphMetrics32(font, code, nullptr, nullptr, nullptr, nullptr, &advance) == 0)
    return Fonts::Glyph{code, face, static_cast<float>(advance) / kMeasuringSize};
  return std::nullopt;
}

/// The chosen face's pair comes first, then the others in their order.
std::optional<Fonts::Glyph> Search(char32_t code, bool isBold, FontFace first) {
  const int firstFace = 2 * static_cast<int>(first) + isBold;
  if (std::optional<Fonts::Glyph> glyph = SearchFace(firstFace, code)) return glyph;
  for (int face = isBold; face < kEmojiFace; face += 2)
    if (face != firstFace)
      if (std::optional<Fonts::Glyph> glyph = SearchFace(face, code)) return glyph;
  return std::nullopt;
}

/// The library's own kerning call misses what modern fonts keep in their shaping tables, so this compares the widths
/// of shaped runs. Bars on both sides keep overhanging strokes out of them.
float MeasureKerning(TTF_Font* font, char32_t first, char32_t second) {
  const auto widthOf = [font](const std::u32string& run) {
    int width = 0;
    TTF_SizeUTF8(font, Text::Encode(U"|" + run + U"|").c_str(), &width, nullptr);
    return width;
  };
  const int kerning = widthOf({first, second}) - widthOf({first}) - widthOf({second}) + widthOf({});
  return std::abs(kerning) > kKerningNoise ? static_cast<float>(kerning) / kMeasuringSize : 0;
}

/// Without the empty rows and columns around the shape, but for a margin.
Fonts::GlyphPicture Trimmed(const Fonts::GlyphPicture& picture, int margin) {
  const Texture& texture = picture.texture;
  Vec2i min = texture.Size(), max(0);
  for (int y = 0; y < texture.Height(); ++y)
    for (int x = 0; x < texture.Width(); ++x)
      if (texture.GetPixel({x, y}).a > 0) {
        min = glm::min(min, Vec2i(x, y));
        max = glm::max(max, Vec2i(x + 1, y + 1));
      }
  if (min.x >= max.x) return {};
  return {texture.GetPixels(min - margin, max - min + 2 * margin), picture.offset + min - margin};
}

/// Stamps a soft-edged disc on every pixel of the shape's rim. The texture has the room for it.
Texture Grown(const Texture& shape, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  const auto isSolid = [&](int x, int y) { return shape.GetPixel({x, y}).a == 255; };
  Texture grown = shape;
  for (int y = reach; y < shape.Height() - reach; ++y)
    for (int x = reach; x < shape.Width() - reach; ++x) {
      const float cover = shape.GetPixel({x, y}).a / 255.f;
      if (cover == 0 || (isSolid(x - 1, y) && isSolid(x + 1, y) && isSolid(x, y - 1) && isSolid(x, y + 1))) continue;
      for (int dy = -reach; dy <= reach; ++dy) {
        Pixel* row = &grown.Pixels()[(y + dy) * shape.Width() + x];
        for (int dx = -reach; dx <= reach; ++dx) {
          const float alpha = Clamp01(radius + cover - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
          row[dx] = {255, 255, 255, std::max(row[dx].a, static_cast<std::uint8_t>(alpha * 255))};
        }
      }
    }
  return grown;
}

constexpr SDL_Color kWhite{255, 255, 255, 255};

}  // namespace

Fonts::Glyph Fonts::Find(char32_t code, bool isBold, FontFace first) {
  const auto [entry, isNew] = library->glyphs.try_emplace({code, isBold, first});
  if (isNew) {
    std::optional<Glyph> glyph = Search(code, isBold, first);
    if (!glyph) glyph = Search(Text::kReplacementCharacter, isBold, first);
    entry->second = glyph.value_or(Glyph{});
  }
  return entry->second;
}

float Fonts::Kerning(const Glyph& first, const Glyph& second) {
  constexpr int kLastKernedFace = 1;
  if (first.face != second.face || first.face > kLastKernedFace || !first.code || !second.code) return 0;
  const auto [entry, isNew] = library->kernings.try_emplace({first.face, first.code, second.code});
  if (isNew) entry->second = MeasureKerning(library->Get(first.face, kMeasuringSize), first.code, second.code);
  return entry->second;
}

Fonts::GlyphPicture Fonts::Render(const Glyph& glyph, int emPixels, float outlinePixels) {
  TTF_Font* font = library->Get(glyph.face, emPixels);
  int left = 0, top = 0;
  if (!font || TTF_GlyphMetrics32(font, glyph.code, &left, nullptr, nullptr, &top, nullptr) != 0) return {};

  // The surface is a line high and starts at the pen, unless the shape sticks out of that.
  GlyphPicture picture{ToTexture(Surface(TTF_RenderGlyph32_Blended(font, glyph.code, kWhite)))};
  picture.offset = {std::min(left, 0), std::max(top, TTF_FontAscent(font)) - picture.texture.Height()};
  picture = Trimmed(picture, static_cast<int>(std::ceil(outlinePixels)) + 1);
  if (outlinePixels > 0) picture.texture = Grown(picture.texture, outlinePixels);
  return picture;
}

bool Fonts::HasEmoji(std::string_view sequence) {
  TTF_Font* font = library->Get(kEmojiFace, kEmojiFontSize);
  size_t offset = 0;
  return font && !sequence.empty() && TTF_GlyphIsProvided32(font, Text::NextCodePoint(sequence, offset));
}

Texture Fonts::RenderEmoji(const std::string& sequence) {
  TTF_Font* font = library->Get(kEmojiFace, kEmojiFontSize);
  const Texture run = ToTexture(Surface(font ? TTF_RenderUTF8_Blended(font, sequence.c_str(), kWhite) : nullptr));
  return run.GetPixels({0, (run.Height() - kEmojiPixels) / 2}, Vec2i(kEmojiPixels));
}

}  // namespace Platform
