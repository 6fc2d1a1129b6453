#pragma once

#include "Platform/render/Fonts.h"
#include "Platform/render/Sprite.h"
#include "Platform/render/TextStyle.h"

namespace Platform {

/// One thing that a reader sees as a character, with the look that the style and the tags around it give it.
struct StyledCharacter {
  /// Where it starts in the text.
  size_t offset = 0;
  char32_t code = 0;
  Fonts::Glyph glyph;
  /// Drawn in place of the glyph, if set.
  Sprite emoji;
  float size = 0;
  Color color;
  /// In local units; the kerning moves it towards or away from the one before.
  float advance = 0;
  float kerning = 0;
};

/// The side of a colour glyph among letters, in ems.
inline constexpr float kEmojiEms = 1.15f;

/// Reads the tags and picks a glyph for each character. Whatever is not a well-formed, known tag stays as text.
std::vector<StyledCharacter> ReadStyledText(std::string_view text, const TextStyle& style);
/// The same into `characters`, in the room that it has.
void ReadStyledText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters);

}  // namespace Platform
