#pragma once

#include "Platform/ui/Layout.h"

namespace Platform {

/// Places the active children of its node, anchoring them at its top left corner. Disabled, it leaves them where they
/// are. The fields of a group are plain: after changing one on a group that is already showing, call `MarkLayoutDirty`.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
  /// The enabled group that places this node, or null.
  static LayoutGroup* Placing(const Node& child);

  /// Whether it also sets its children's sizes along this axis.
  virtual bool ControlsSize(Axis axis) const = 0;
  using UIComponent::MarkLayoutDirty;

  Padding padding;
  /// Where the children gather when there is room to spare, such as `Anchor::kCenter`.
  Vec2 childAlignment = Anchor::kTopLeft;

  DESCRIBE(LayoutGroup, padding, childAlignment)

protected:
  std::vector<RectTransform*> PlacedChildren() const;
  /// Calls `visit(RectTransform&)` for each child that `PlacedChildren` would list, in order, without making the list.
  template <class Visit>
  void ForEachPlacedChild(Visit&& visit) const {
    const Node& node = GetNode();
    for (int i = 0; i < node.ChildCount(); ++i)
      if (const Node& child = node.Child(i); IsPlaceable(child))
        if (RectTransform* childRect = child.Get<RectTransform>()) visit(*childRect);
  }
  /// The rectangle's length less the padding.
  float InnerLength(Axis axis) const;
  /// Where something of this length starts when it is aligned, counted from the left or the top.
  float AlignedStart(Axis axis, float length) const;
  /// The alignment as a fraction, counted from the left or the top.
  float Alignment(Axis axis) const;
  static void Place(RectTransform& child, Axis axis, float start, float length);

private:
  /// Whether the group places this child of its node, when it has a rectangle.
  static bool IsPlaceable(const Node& child);
  void OnChildrenChanged() override { MarkLayoutDirty(); }
};

}  // namespace Platform
