#pragma once

#include "Platform/core/Describe.h"
#include "Platform/core/Math.h"

namespace Platform {

DESCRIBED_ENUM(TextAlign, Left, Center, Right)

DESCRIBED_ENUM(VerticalAlign, Top, Middle, Bottom)

/// What becomes of a text that is too big for its box.
DESCRIBED_ENUM(TextOverflow, Spill,
               /// Gets smaller until it fits, though not below the style's `minSize`.
               Shrink,
               /// Is cut short and ends in "…".
               Ellipsis)

/// The face a text is set in. A character that face lacks comes from the first of the others that has it.
DESCRIBED_ENUM(FontFace,
               /// Rounded Latin; the game's own.
               Quicksand,
               /// Rounded Hangul, with kana and a Latin of its own.
               NanumSquareRound,
               /// Plain Hangul with kana and the common kanji.
               NanumGothic)

/// How a text looks. Lengths are in local units.
struct TextStyle {
  /// The height of an em.
  float size = 32;
  bool isBold = true;
  FontFace face = FontFace::Quicksand;
  Color color;
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  /// Whether lines break to fit the box's width. They always break at "\n".
  bool wraps = true;
  TextOverflow overflow = TextOverflow::Spill;
  float minSize = 10;
  /// A factor on the distance between lines.
  float lineSpacing = 1;
  /// Whether <b>, <color=#RRGGBB> and <size=40> or <size=80%> are read as tags. Off for what a player typed.
  bool hasMarkup = true;
  /// The outline and the shadow shrink along with the text.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  /// There is no shadow while this is zero.
  Vec2 shadowOffset{0};
  Color shadowColor = Color::Black().WithAlpha(0.5f);

  bool operator==(const TextStyle&) const = default;

  DESCRIBE(TextStyle, size, isBold, face, color, align, verticalAlign, wraps, overflow, minSize, lineSpacing, hasMarkup,
           outlineWidth, outlineColor, shadowOffset, shadowColor)
};

}  // namespace Platform
