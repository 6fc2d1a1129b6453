#pragma once

#include "Platform/render/TextLayout.h"
#include "Platform/ui/Graphic.h"

namespace Platform {

/// A text set in its node's rectangle. It asks a layout for the width of its longest line, and for the height that it
/// needs at the width it gets. Unlike other graphics it lets the pointer through unless told otherwise.
class Label : public Graphic {
public:
  Label() { raycastTarget = false; }

  const std::string& Text() const { return text; }
  void SetText(std::string value);
  const TextStyle& Style() const { return style; }
  void SetStyle(const TextStyle& value);
  /// Changes the letters only, whereas `color` multiplies the outline and the shadow too.
  void SetTextColor(const Color& value) { style.color = value; }

  void Draw(DrawList& list, const Paint& paint) override;
  LayoutSize Measure(Axis axis) const override;

  DESCRIBE_DERIVED(Label, Graphic, text, style)

private:
  /// A layout asks many times over, and setting text is costly.
  struct Measurement {
    float widthLimit = 0;
    Vec2 size{0};
  };
  void Invalidate();

  std::string text;
  TextStyle style;
  TextLayout layout;
  mutable std::optional<Measurement> unwrapped;
  mutable std::optional<Measurement> wrapped;
};

}  // namespace Platform
