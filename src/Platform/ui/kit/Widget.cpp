/*
 * Carries out the modifiers of `WidgetOf` on the node's components. Sizes go into the
 * `LayoutElement`, which containers read; a pinned widget ignores its container, so its anchors
 * and a `SizeFitter` are adjusted to give the same result. Size and pin modifiers therefore end by
 * running these adjustments again. Container modifiers act on the body's layout group, and text
 * modifiers rewrite the style of the first label found.
 */
#include "Platform/ui/kit/Widget.h"

#include <stdexcept>

#include "Platform/ui/GridLayout.h"
#include "Platform/ui/Label.h"
#include "Platform/ui/LayoutElement.h"
#include "Platform/ui/LinearLayout.h"
#include "Platform/ui/SizeFitter.h"

namespace Platform::Kit {
namespace {

Vec2 WithPart(Vec2 vector, Axis axis, float part) {
  Along(vector, axis) = part;
  return vector;
}

bool IsLengthFixed(const LayoutElement& element, Axis axis) {
  // A negative minimum counts as unset, so two equal negative values do not pass for a fixed
  // length.
  return Along(element.MinSize(), axis) >= 0 && Along(element.MinSize(), axis) == Along(element.PreferredSize(), axis);
}

/// No container sizes a pinned widget, so it follows its content by itself wherever it was given no length.
void FitIfPinned(Node& node) {
  const LayoutElement& element = node.GetOrAdd<LayoutElement>();
  const RectTransform& rect = RectTransform::Of(node);
  if (!element.IgnoreLayout()) return;
  const auto fit = [&](Axis axis) {
    const bool isStretched = Along(rect.AnchorMin(), axis) != Along(rect.AnchorMax(), axis);
    // The fitter must leave an axis alone if the anchors or a fixed length already decide it.
    return isStretched || IsLengthFixed(element, axis) ? SizeFitter::Fit::None : SizeFitter::Fit::Preferred;
  };
  node.GetOrAdd<SizeFitter>().SetFit(fit(Axis::Horizontal), fit(Axis::Vertical));
}

/// A pinned widget that asks for spare room spans its parent that way.
void SpanIfPinned(Node& node) {
  const LayoutElement& element = node.GetOrAdd<LayoutElement>();
  if (!element.IgnoreLayout()) return;
  RectTransform& rect = RectTransform::Of(node);
  // Anchors at 0 and 1 with no size delta make the length equal to the parent's.
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical})
    if (Along(element.FlexibleSize(), axis) > 0)
      rect.SetAnchors(WithPart(rect.AnchorMin(), axis, 0), WithPart(rect.AnchorMax(), axis, 1))
          .SetSizeDelta(WithPart(rect.SizeDelta(), axis, 0));
  // Comes last, since it reads the anchors to see which axes are stretched.
  FitIfPinned(node);
}

LayoutGroup& GroupOf(Node& body) {
  LayoutGroup* group = body.Get<LayoutGroup>();
  // Turns a container modifier on a widget without a layout into an error that names the node.
  if (!group) throw std::logic_error(body.Path() + " is not a container");
  return *group;
}

void Restyle(Node& node, auto change) {
  // Inactive labels count too, so a widget can be styled after `Hidden`. There has to be a label,
  // as the result is not checked.
  Label& label = *node.GetInChildren<Label>(Include::Inactive);
  TextStyle style = label.Style();
  change(style);
  label.SetStyle(style);
}

}  // namespace

void WidgetBase::SetLength(Axis axis, float length) const {
  LayoutElement& element = node->GetOrAdd<LayoutElement>();
  // An equal minimum and preferred size is what `IsLengthFixed` recognises. Clearing the flexible
  // size undoes an earlier `Wide` or `Tall` on this axis.
  element.SetMinSize(WithPart(element.MinSize(), axis, length))
      .SetPreferredSize(WithPart(element.PreferredSize(), axis, length))
      .SetFlexibleSize(WithPart(element.FlexibleSize(), axis, 0));
  RectTransform& rect = RectTransform::Of(*node);
  const float pivot = Along(rect.Pivot(), axis);
  // A stretched rect would change its length along with the parent, so its anchors first collapse
  // onto the pivot.
  if (Along(rect.AnchorMin(), axis) != Along(rect.AnchorMax(), axis))
    rect.SetAnchors(WithPart(rect.AnchorMin(), axis, pivot), WithPart(rect.AnchorMax(), axis, pivot));
  rect.SetSize(axis, length);
  FitIfPinned(*node);
}

void WidgetBase::SetShare(Axis axis, float share) const {
  LayoutElement& element = node->GetOrAdd<LayoutElement>();
  // A vertical share leaves the minimum and preferred height as they were, so the widget grows
  // from those.
  element.SetFlexibleSize(WithPart(element.FlexibleSize(), axis, share));
  // Widths are shared out from nothing, so that equal shares are equally wide whatever they hold.
  if (axis == Axis::Horizontal)
    element.SetMinSize(WithPart(element.MinSize(), axis, 0))
        .SetPreferredSize(WithPart(element.PreferredSize(), axis, 1));
  SpanIfPinned(*node);
}

void WidgetBase::Pin(Vec2 anchor, Vec2 pivot, Vec2 offset) const {
  node->GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  RectTransform::Of(*node).SetAnchors(anchor).SetPivot(pivot).SetAnchoredPosition(offset);
  // Collapsing the anchors to a point loses any span, so it is restored here. `Wide().At(...)` and
  // `At(...).Wide()` both end up spanning the parent.
  SpanIfPinned(*node);
}

void WidgetBase::Cover(const Padding& insets) const {
  node->GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
  RectTransform::Of(*node).Stretch(insets);
  // A fitter left from earlier pinning would fight the stretched anchors; this sets it to fit
  // neither axis.
  if (node->Get<SizeFitter>()) FitIfPinned(*node);
}

void WidgetBase::SetGap(float gap) const {
  // Stacks are accepted but have no spacing, so a gap on one changes nothing.
  LayoutGroup& group = GroupOf(*body);
  if (auto* line = dynamic_cast<LinearLayout*>(&group)) line->spacing = gap;
  if (auto* grid = dynamic_cast<GridLayout*>(&group)) grid->spacing = Vec2(gap);
}

void WidgetBase::SetPadding(const Padding& padding) const { GroupOf(*body).padding = padding; }

void WidgetBase::SetGathering(Vec2 alignment) const { GroupOf(*body).childAlignment = alignment; }

void WidgetBase::SetTypeSize(float size) const {
  Restyle(*node, [size](TextStyle& style) { style = Theme::Resized(style, size); });
}

void WidgetBase::SetInk(Tone tone) const {
  Restyle(*node, [tone](TextStyle& style) {
    style.color = Theme::Ink(tone);
    // A zero width also stays zero when `Type` rescales the style later.
    style.outlineWidth = 0;
    style.shadowOffset = {};
  });
}

void WidgetBase::SetOutline(Tone tone) const {
  Restyle(*node, [tone](TextStyle& style) {
    // The outline is made for the body size and scaled to the label's own: at 46 it is 4.37 wide.
    // Copying single fields keeps the label's size, wrapping and alignment.
    const TextStyle outlined = Theme::Resized(Theme::Outlined(TypeSize::Body, tone), style.size);
    style.color = outlined.color;
    style.outlineWidth = outlined.outlineWidth;
    style.outlineColor = outlined.outlineColor;
    style.shadowOffset = outlined.shadowOffset;
    style.shadowColor = outlined.shadowColor;
  });
}

void WidgetBase::SetAlign(TextAlign align) const {
  Restyle(*node, [align](TextStyle& style) { style.align = align; });
}

void WidgetBase::SetPlain() const {
  Restyle(*node, [](TextStyle& style) { style.hasMarkup = false; });
}

}  // namespace Platform::Kit
