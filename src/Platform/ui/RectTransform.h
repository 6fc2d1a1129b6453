#pragma once

#include <array>

#include "Platform/core/Event.h"
#include "Platform/scene/Node.h"

namespace Platform {

class JsonReader;

DESCRIBED_ENUM(Axis, Horizontal, Vertical)

/// The part of a vector that lies along an axis.
inline float& Along(Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
inline float Along(const Vec2& vector, Axis axis) { return axis == Axis::Horizontal ? vector.x : vector.y; }
constexpr Axis Across(Axis axis) { return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal; }

/// Points of a rectangle as fractions of its size, for anchors, pivots and alignment.
namespace Anchor {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace Anchor

/// Distances inwards from the four sides of a rectangle.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;

  static constexpr Padding All(float inset) { return {inset, inset, inset, inset}; }
  Vec2 Total() const { return {left + right, top + bottom}; }
  Rect Shrink(const Rect& rect) const {
    return Rect::FromCorners(rect.Min() + Vec2(left, bottom), rect.Max() - Vec2(right, top));
  }
  bool operator==(const Padding&) const = default;

  DESCRIBE(Padding, left, right, top, bottom)
};

/// Gives a node a rectangle that is tied to its parent's.
///
/// The two anchors mark a box in the parent's rectangle. This rectangle is `SizeDelta` larger than that box, and its
/// pivot, which is where the node stands, lies `AnchoredPosition` away from the same point of the box. Moving the node
/// moves the rectangle and the other way round. Every change takes effect inside the call, on inactive nodes too.
/// A new one is 100 by 100 and centred in its parent.
class RectTransform : public Component {
public:
  /// The node's rectangle, which is added if it has none.
  static RectTransform& Of(Node& node);
  /// A new child node with a rectangle.
  static RectTransform& Create(std::string name, Node& parent);

  /// Null when the parent node has no rectangle.
  RectTransform* Parent() const;

  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 AnchoredPosition() const;
  Vec2 SizeDelta() const { return sizeDelta; }
  // Each of these leaves the other values as they are.
  RectTransform& SetAnchors(Vec2 min, Vec2 max);
  RectTransform& SetAnchors(Vec2 both) { return SetAnchors(both, both); }
  RectTransform& SetPivot(Vec2 value);
  RectTransform& SetAnchoredPosition(Vec2 position);
  RectTransform& SetSizeDelta(Vec2 delta);

  /// From the lower left anchor to the lower left corner.
  Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta * pivot; }
  /// From the upper right anchor to the upper right corner.
  Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  RectTransform& SetOffsets(Vec2 min, Vec2 max);
  RectTransform& SetOffsetMin(Vec2 offset) { return SetOffsets(offset, OffsetMax()); }
  RectTransform& SetOffsetMax(Vec2 offset) { return SetOffsets(OffsetMin(), offset); }

  Vec2 Size() const { return size; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  /// Chooses the size delta that gives this size with the present anchors.
  RectTransform& SetSize(Vec2 value);
  RectTransform& SetSize(Axis axis, float length);

  /// Fills the parent, less the insets.
  RectTransform& Stretch(const Padding& insets = {});
  /// Puts the anchors and the pivot on one point, such as `Anchor::kTopLeft`.
  RectTransform& Pin(Vec2 anchor, Vec2 position, Vec2 newSize);

  /// In the node's own space, where the pivot is the origin.
  Rect LocalRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  /// Lower left, upper left, upper right, lower right.
  std::array<Vec3, 4> WorldCorners() const;
  Rect WorldRect() const { return GetNode().LocalToWorld().Bounds(LocalRect()); }

  /// In pixels, through the canvas that the node is on.
  Rect ScreenRect() const;
  Vec2 ScreenToLocalPoint(Vec2 screenPoint) const;
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// Raised once this rectangle and those below it have their new sizes.
  Event<> onSizeChanged;

  DESCRIBE(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

private:
  friend void ReadJson(const JsonReader& json, RectTransform& rect);

  void Awake() override { Resolve(); }
  void OnParentChanged(bool keptWorldPlacement) override;

  RectTransform& Change(Vec2& field, Vec2 value);
  /// Takes over a move that was made through the node.
  void AbsorbMove();
  /// Works out the size and the node's position, then does the same for the children that this affects.
  void Resolve();
  Rect AnchorBox() const;

  Vec2 anchorMin = Anchor::kCenter;
  Vec2 anchorMax = Anchor::kCenter;
  Vec2 pivot = Anchor::kCenter;
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100};

  Vec2 size{100};
  /// The point of the parent that the anchored position counts from, and where that last put the node.
  Vec2 origin{0};
  Vec2 placedAt{0};
  /// The rectangle that the children were last fitted to.
  Rect announced;
};

void ReadJson(const JsonReader& json, RectTransform& rect);

}  // namespace Platform
