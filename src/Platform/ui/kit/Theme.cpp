/*
 * Maps tones to palettes and colours, and type sizes to text styles. `SwatchOf` is the one table
 * behind sprites, inks and outlines, so a new tone needs a row there and its pictures in the
 * atlas.
 */
#include "Platform/ui/kit/Theme.h"

#include <fmt/format.h>

namespace Platform::Kit::Theme {
namespace {

// Outline and shadow are fractions of an em, so they keep their proportion at any size.
constexpr float kOutlineEms = 0.095f;
constexpr float kShadowEms = 0.075f;

struct Swatch {
  /// An entry of content/art/palettes.json.
  std::string_view palette;
  Color ink;
  Color outline;
};

Swatch SwatchOf(Tone tone) {
  switch (tone) {
    case Tone::Go: return {"G", Color::Hex(0x1F8F26), Color::Hex(0x126222)};
    case Tone::Calm: return {"B", Color::Hex(0x1268D8), Color::Hex(0x0C409C)};
    case Tone::Quiet: return {"Sand", kFaintInk, kInk};
    case Tone::Danger: return {"R", Color::Hex(0xD61C34), Color::Hex(0x7E0826)};
    case Tone::Reward: return {"Gold", Color::Hex(0xC4740A), Color::Hex(0x8A4806)};
    case Tone::Warm: return {"O", Color::Hex(0xD85408), Color::Hex(0x8E3206)};
    case Tone::Special: return {"P", Color::Hex(0x8A28D0), Color::Hex(0x52128E)};
    case Tone::Pink: return {"Pink", Color::Hex(0xD63A8C), Color::Hex(0x961E60)};
    case Tone::Teal: return {"Teal", Color::Hex(0x0C8F98), Color::Hex(0x08606C)};
    case Tone::Night: return {"Navy", Color::Hex(0x35348A), Color::Hex(0x1A1846)};
    case Tone::Locked: break;
  }
  // Reached by `Locked`, and by any value outside the enum.
  return {"Grey", Color::Hex(0x7D7796), Color::Hex(0x544E6A)};
}

}  // namespace

Sprite Toned(std::string_view name, Tone tone) {
  // `Toned("button", Tone::Go)` loads "ui/button@G".
  return Sprite::Load(fmt::format("ui/{}@{}", name, SwatchOf(tone).palette));
}

Color Ink(Tone tone) { return SwatchOf(tone).ink; }

TextStyle Printed(TypeSize size) {
  return {.size = static_cast<float>(size), .color = kInk, .overflow = TextOverflow::Shrink};
}

TextStyle Outlined(TypeSize size, Tone tone) {
  const Color outline = SwatchOf(tone).outline;
  // At size 1 the em fractions are plain units, which `Resized` then multiplies: a heading of 35
  // gets an outline of 3.325 and a shadow 2.625 down.
  const TextStyle oneEm{.size = 1,
                        .overflow = TextOverflow::Shrink,
                        .outlineWidth = kOutlineEms,
                        .outlineColor = outline,
                        .shadowOffset = {0, -kShadowEms},
                        .shadowColor = outline};
  return Resized(oneEm, static_cast<float>(size));
}

TextStyle Resized(TextStyle style, float size) {
  // Has to be taken before the size is overwritten, and needs a style whose size is not zero.
  const float factor = size / style.size;
  style.size = size;
  style.outlineWidth *= factor;
  style.shadowOffset *= factor;
  return style;
}

}  // namespace Platform::Kit::Theme
