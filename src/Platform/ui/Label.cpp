#include "Platform/ui/Label.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Layout.h"

namespace Platform {
namespace {

TextStyle Greyed(TextStyle style) {
  for (Color* color : {&style.color, &style.outlineColor, &style.shadowColor})
    color->r = color->g = color->b = 0.299f * color->r + 0.587f * color->g + 0.114f * color->b;
  return style;
}

}  // namespace

REGISTER_COMPONENT(Label);

void Label::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  Invalidate();
}

void Label::SetStyle(const TextStyle& value) {
  if (std::exchange(style, value) != value) Invalidate();
}

void Label::Draw(DrawList& list, const Paint& paint) {
  layout.Set(text, paint.isGrey ? Greyed(style) : style, GetRect().LocalRect());
  layout.Draw(list, paint.color);
}

LayoutSize Label::Measure(Axis axis) const {
  const bool isWrapped = axis == Axis::Vertical && style.wraps;
  const float widthLimit = isWrapped ? std::max(0.f, GetRect().Width()) : 0;
  std::optional<Measurement>& known = isWrapped ? wrapped : unwrapped;
  // Rounded up with a margin, so that a box of this size never wraps or shrinks the text by a rounding error.
  if (!known || known->widthLimit != widthLimit)
    known = {widthLimit, glm::ceil(TextLayout::Measure(text, style, widthLimit) + 0.1f)};
  return {.preferred = Along(known->size, axis)};
}

void Label::Invalidate() {
  unwrapped = wrapped = std::nullopt;
  // Its text and style change only what it measures.
  Layout::MarkMeasureDirty(GetRect().GetNode());
}

}  // namespace Platform
