#pragma once

#include <memory>
#include <string>

#include "Platform/render/TextStyle.h"

namespace Platform {

class DrawList;

/// A UTF-8 text set in a box: where each character goes. It is the same at every window size and needs no display.
///
/// Keep one beside the text and call `Set` before each use; it does nothing when nothing changed. A box without width
/// or height sets no limit that way, and the text is aligned about its edge. Offsets are bytes into the text as given.
class TextLayout {
public:
  TextLayout() = default;
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box = {}) { Set(text, style, box); }

  void Set(std::string_view text, const TextStyle& style, const Rect& box = {});

  /// The room that a text needs at its full size, wrapped to `width` if that is given and the style wraps. An empty
  /// text is one line high.
  static Vec2 Measure(std::string_view text, const TextStyle& style, float width = 0);
  /// The distance between the lines of plain text.
  static float LineHeight(const TextStyle& style);

  /// The rectangle that the lines take up.
  Rect Bounds() const;
  int LineCount() const;
  /// The style's size, or less after shrinking.
  float FittedSize() const;

  /// The caret before the character at `offset`, or after the last one: a rectangle without width, a line high.
  Rect CaretAt(size_t offset) const;
  /// The offset of the caret that is nearest to a point.
  size_t OffsetAt(Vec2 point) const;

  /// `tint` multiplies the letters, the outline and the shadow. Colour glyphs take only its alpha.
  void Draw(DrawList& list, const Color& tint = {}) const;

private:
  struct Setting;
  class Painter;

  std::string text;
  TextStyle style;
  Rect box;
  std::shared_ptr<const Setting> setting;
};

}  // namespace Platform
