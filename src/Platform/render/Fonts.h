#pragma once

#include <string>

#include "Platform/render/TextStyle.h"
#include "Platform/render/Texture.h"

namespace Platform {

/// The typefaces of the game, each opened when it is first needed. Measurements are in ems and unhinted, so a text
/// breaks the same way at every window size.
namespace Fonts {

/// A character in the first face that has it.
struct Glyph {
  char32_t code = 0;
  int face = 0;
  float advance = 0;
};

struct GlyphPicture {
  /// White, with the shape in its alpha. Empty for a blank.
  Texture texture;
  /// From the pen on the baseline to the lower left corner, in pixels.
  Vec2i offset{0};
};

/// The character in `first` if it has it, else in the first other face that has it. A character that no face has
/// becomes the replacement character.
Glyph Find(char32_t code, bool isBold, FontFace first = FontFace::Quicksand);
/// What to add to the first one's advance when the second follows it.
float Kerning(const Glyph& first, const Glyph& second);
/// The shape at `emPixels` to the em, grown all round by `outlinePixels`.
GlyphPicture Render(const Glyph& glyph, int emPixels, float outlinePixels);

/// The side of the square that colour glyphs come in.
inline constexpr int kEmojiPixels = 136;
/// Whether there is a colour glyph for the first character.
bool HasEmoji(std::string_view sequence);
Texture RenderEmoji(const std::string& sequence);

}  // namespace Fonts
}  // namespace Platform
