#pragma once

#include <string_view>

#include "Platform/render/Sprite.h"
#include "Platform/render/TextStyle.h"

namespace Platform::Kit {

/// What a colour means. Layouts name tones, never colours.
enum class Tone {
  /// Green: the thing to do next.
  Go,
  /// Blue: any other choice, and the frame of an ordinary dialog.
  Calm,
  /// Sand: declining, and what is switched off.
  Quiet,
  /// Red: giving up, deleting, notices.
  Danger,
  /// Gold: prizes and purchases.
  Reward,
  /// Orange: offers and whatever runs out.
  Warm,
  /// Purple: passes and events.
  Special,
  Pink,
  Teal,
  Night,
  /// Grey: what cannot be had now.
  Locked,
};

/// The height of an em, in canvas units.
enum class TypeSize { Tiny = 20, Small = 24, Body = 29, Heading = 35, Button = 40, Title = 46, Huge = 72 };

/// Distances between and around widgets, in canvas units.
namespace Space {
inline constexpr float kTight = 8, kNormal = 16, kWide = 28;
}

/// The look that all screens share.
namespace Theme {

/// Text on cream.
inline constexpr Color kInk = Color::Hex(0x6E4220);
inline constexpr Color kFaintInk = Color::Hex(0x70542F);
/// What a dialog lays over the screen behind it.
inline constexpr Color kDim = Color::Hex(0x2A1030, 0.62f);
/// The same shade, deep enough that even a pale screen plainly reads as out of reach.
inline constexpr Color kBlockingDim = Color::Hex(0x2A1030, 0.82f);

/// A picture of the `ui` atlas in a tone: `Toned("button", Tone::Go)`.
Sprite Toned(std::string_view name, Tone tone);
/// The tone as ink that reads well on cream.
Color Ink(Tone tone);

/// Dark text for cream panels.
TextStyle Printed(TypeSize size);
/// White text with an outline and a drop shadow, for anything coloured.
TextStyle Outlined(TypeSize size, Tone tone);
/// Gives a style another size, with its outline and shadow in proportion.
TextStyle Resized(TextStyle style, float size);

}  // namespace Theme
}  // namespace Platform::Kit
