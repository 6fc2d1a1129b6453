#pragma once

#include <span>

#include "Platform/ui/LayoutGroup.h"

namespace Platform {

/// Lines its children up along one axis. Along an axis that it controls, a child gets what it asks for (see
/// `LayoutSize`), and one that asks for nothing gets nothing; otherwise it keeps its own size.
class LinearLayout : public LayoutGroup {
public:
  LayoutSize Measure(Axis axis) const override;
  void Arrange(Axis axis) override;
  bool ControlsSize(Axis axis) const override;

  float spacing = 0;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  /// Treats every child as flexible.
  bool expandChildWidth = false;
  bool expandChildHeight = false;
  bool reverse = false;

  DESCRIBE_DERIVED(LinearLayout, LayoutGroup, spacing, controlChildWidth, controlChildHeight, expandChildWidth,
                   expandChildHeight, reverse)

protected:
  explicit LinearLayout(Axis direction) : direction(direction) {}

private:
  /// What a child asks of this line along the axis.
  LayoutSize Request(const RectTransform& child, Axis axis) const;
  std::vector<LayoutSize> Requests(const std::vector<RectTransform*>& children, Axis axis) const;
  /// What the children need together, without the padding.
  LayoutSize Total(std::span<const LayoutSize> requests, Axis axis) const;
  /// Gives a child a stretch of the axis; one that keeps its own size is aligned in it.
  void PlaceInSlot(RectTransform& child, Axis axis, float start, float length) const;

  Axis direction;
};

/// From left to right.
class RowLayout : public LinearLayout {
public:
  RowLayout() : LinearLayout(Axis::Horizontal) {}
};

/// From top to bottom.
class ColumnLayout : public LinearLayout {
public:
  ColumnLayout() : LinearLayout(Axis::Vertical) {}
};

}  // namespace Platform
