/*
 * Turns anchors, pivot, anchored position and size delta into a size and a node position, and
 * passes changes down to child rectangles. Setters that alter the anchored position first call
 * `AbsorbMove`, then store their values and end in `Resolve`. `placedAt` remembers where the
 * rectangle last put the node; a node found elsewhere has been moved directly, and its position
 * then wins over the stored one.
 */
#include "Platform/ui/RectTransform.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/Canvas.h"
#include "Platform/ui/Layout.h"

namespace Platform {

REGISTER_COMPONENT(RectTransform);

void ReadJson(const JsonReader& json, RectTransform& rect) {
  // Matches `placedAt` to the node before the fields are read; otherwise `Resolve` could take an
  // earlier move of the node for a newer one and overwrite the position just read.
  rect.AbsorbMove();
  ReadFields(json, rect);
  rect.Resolve();
}

RectTransform& RectTransform::Of(Node& node) {
  if (RectTransform* existing = node.Get<RectTransform>()) return *existing;
  RectTransform& added = node.Add<RectTransform>();
  added.Resolve();
  return added;
}

RectTransform& RectTransform::Create(std::string name, Node& parent) { return Of(parent.AddChild(std::move(name))); }

RectTransform* RectTransform::Parent() const {
  const Node* parent = GetNode().Parent();
  return parent ? parent->Get<RectTransform>() : nullptr;
}

Vec2 RectTransform::AnchoredPosition() const {
  const Vec2 position = GetNode().LocalPosition();
  // The stored value is free of the rounding that a trip through the node would add.
  return position == placedAt ? anchoredPosition : position - origin;
}

RectTransform& RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin && max == anchorMax) return *this;
  anchorMin = min;
  anchorMax = max;
  // No `AbsorbMove` is needed before this: `Resolve` does it while `origin` still belongs to the
  // old anchors.
  Resolve();
  return *this;
}

RectTransform& RectTransform::SetPivot(Vec2 value) { return Change(pivot, value); }

RectTransform& RectTransform::SetAnchoredPosition(Vec2 position) { return Change(anchoredPosition, position); }

RectTransform& RectTransform::SetSizeDelta(Vec2 delta) { return Change(sizeDelta, delta); }

RectTransform& RectTransform::SetOffsets(Vec2 min, Vec2 max) {
  AbsorbMove();
  // Offsets of (10, 20) and (-10, -20) with a centred pivot give a position of (0, 0) and a size
  // delta of (-20, -40).
  anchoredPosition = min + (max - min) * pivot;
  sizeDelta = max - min;
  Resolve();
  return *this;
}

RectTransform& RectTransform::SetSize(Vec2 value) { return SetSizeDelta(value - AnchorBox().Size()); }

RectTransform& RectTransform::SetSize(Axis axis, float length) {
  Vec2 delta = sizeDelta;
  // For a length of 200 in an anchor box of 300, the delta becomes -100.
  Along(delta, axis) = length - Along(AnchorBox().Size(), axis);
  return SetSizeDelta(delta);
}

RectTransform& RectTransform::Stretch(const Padding& insets) {
  anchorMin = Anchor::kBottomLeft;
  anchorMax = Anchor::kTopRight;
  // The anchors are written directly, so that the rectangle is resolved once, with anchors and
  // offsets both in place.
  return SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
}

RectTransform& RectTransform::Pin(Vec2 anchor, Vec2 position, Vec2 newSize) {
  AbsorbMove();
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = newSize;
  Resolve();
  return *this;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Vec2 min = LocalRect().Min();
  const Vec2 max = LocalRect().Max();
  const auto corner = [this](float x, float y) { return GetNode().TransformPoint({x, y, 0}); };
  return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect RectTransform::ScreenRect() const { return Canvas::LocalToScreen(GetNode()).Bounds(LocalRect()); }

Vec2 RectTransform::ScreenToLocalPoint(Vec2 screenPoint) const {
  return Canvas::LocalToScreen(GetNode()).InversePoint(screenPoint);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
  // The bounds rule out a rectangle scaled to nothing, which maps every point to its pivot.
  return ScreenRect().Contains(screenPoint) && LocalRect().Contains(ScreenToLocalPoint(screenPoint));
}

void RectTransform::OnParentChanged(bool keptWorldPlacement) {
  if (keptWorldPlacement) {
    const Rect box = AnchorBox();
    // Keeps the size from before the move by deriving a new delta: a width of 100 in a new box of
    // 300 gives -200.
    sizeDelta = size - box.Size();
    // Set to the node's present position so that `Resolve` accepts the anchored position worked
    // out next.
    placedAt = GetNode().LocalPosition();
    anchoredPosition = placedAt - (box.Min() + box.Size() * pivot);
  }
  Resolve();
}

RectTransform& RectTransform::Change(Vec2& field, Vec2 value) {
  AbsorbMove();
  if (std::exchange(field, value) != value) Resolve();
  return *this;
}

void RectTransform::AbsorbMove() {
  // Must come before `placedAt` is updated, since the comparison in `AnchoredPosition` is what
  // reveals a move.
  anchoredPosition = AnchoredPosition();
  placedAt = GetNode().LocalPosition();
}

Rect RectTransform::AnchorBox() const {
  const RectTransform* parent = Parent();
  const Rect frame = parent ? parent->LocalRect() : Rect{};
  // In a frame 200 wide that starts at -100, anchors at 0.25 and 0.75 give a box that starts at
  // -50 and is 100 wide.
  const Vec2 min = frame.Min() + frame.Size() * anchorMin;
  const Vec2 extent = frame.Size() * (anchorMax - anchorMin);
  return {min.x, min.y, extent.x, extent.y};
}

void RectTransform::Resolve() {
  Node& node = GetNode();
  AbsorbMove();
  const Rect box = AnchorBox();
  const Vec2 oldSize = std::exchange(size, box.Size() + sizeDelta);
  origin = box.Min() + box.Size() * pivot;
  // Only x and y belong to the rectangle; the node keeps its z.
  if (const Vec2 position = origin + anchoredPosition; std::exchange(placedAt, position) != position)
    node.SetLocalPosition({position, node.LocalPosition().z});

  // The local rectangle depends on size and pivot alone, so a mere change of position ends here,
  // without touching the children or the layout.
  if (std::exchange(announced, LocalRect()) == LocalRect()) return;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (RectTransform* child = node.Child(i).Get<RectTransform>()) child->Resolve();
  Layout::MarkDirty(node);
  // A change of pivot gets this far too, but leaves the size as it was and raises nothing.
  if (size != oldSize) onSizeChanged.Raise();
}

}  // namespace Platform
