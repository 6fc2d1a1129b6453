/*
 * Decides which children a group places and does the arithmetic that its derived layouts share.
 * `TakesPart` is the one test behind both `Placing` and the child walk, so the two agree on who is
 * placed.
 */
#include "Platform/ui/LayoutGroup.h"

#include "Platform/ui/LayoutElement.h"

namespace Platform {
namespace {

/// A child on its way out makes room at once, so a list that is refilled in one frame measures right.
bool TakesPart(const Node& child) {
  if (!child.IsActiveSelf() || child.IsDestroyPending()) return false;
  const LayoutElement* element = child.Get<LayoutElement>();
  // The ignore flag counts only while its element is enabled.
  return !element || !element->IsEnabled() || !element->IgnoreLayout();
}

}  // namespace

LayoutGroup* LayoutGroup::Placing(const Node& child) {
  LayoutGroup* group = child.Parent() ? child.Parent()->Get<LayoutGroup>() : nullptr;
  return group && group->IsEnabled() && TakesPart(child) ? group : nullptr;
}

bool LayoutGroup::IsPlaceable(const Node& child) { return TakesPart(child); }

std::vector<RectTransform*> LayoutGroup::PlacedChildren() const {
  std::vector<RectTransform*> placed;
  placed.reserve(GetNode().ChildCount());
  ForEachPlacedChild([&](RectTransform& child) { placed.push_back(&child); });
  return placed;
}

float LayoutGroup::InnerLength(Axis axis) const { return Along(GetRect().Size() - padding.Total(), axis); }

float LayoutGroup::AlignedStart(Axis axis, float length) const {
  // With a left padding of 10, an inner width of 200 and a length of 100, centring starts at 10 +
  // 100 * 0.5 = 60.
  return (axis == Axis::Horizontal ? padding.left : padding.top) + (InnerLength(axis) - length) * Alignment(axis);
}

float LayoutGroup::Alignment(Axis axis) const {
  // Anchors count y from the bottom, so it is flipped: the top's 1 becomes 0.
  return axis == Axis::Horizontal ? childAlignment.x : 1 - childAlignment.y;
}

void LayoutGroup::Place(RectTransform& child, Axis axis, float start, float length) {
  const Vec2 size = child.Size();
  // New anchors keep the size delta and so may change the size; the other axis is therefore set
  // back to the length read beforehand.
  child.SetAnchors(Anchor::kTopLeft).SetSize(Across(axis), Along(size, Across(axis))).SetSize(axis, length);
  Vec2 position = child.AnchoredPosition();
  if (axis == Axis::Horizontal)
    position.x = start + length * child.Pivot().x;
  else
    position.y = -start - length * (1 - child.Pivot().y);
  child.SetAnchoredPosition(position);
}

}  // namespace Platform
