#pragma once

#include "Platform/ui/LayoutGroup.h"

namespace Platform {

/// Puts its children into equal cells, from the top left.
class GridLayout : public LayoutGroup {
public:
  /// `Flexible` has as many columns as fit the width.
  DESCRIBED_NESTED_ENUM(Constraint, Flexible, FixedColumnCount, FixedRowCount)

  LayoutSize Measure(Axis axis) const override;
  void Arrange(Axis axis) override;
  bool ControlsSize(Axis) const override { return true; }

  Vec2 cellSize{100};
  Vec2 spacing{0};
  /// Horizontal fills row by row, vertical column by column.
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  /// Aligns a last line that is not full by itself, so that it can be centred.
  bool alignLastLine = false;

  DESCRIBE_DERIVED(GridLayout, LayoutGroup, cellSize, spacing, startAxis, constraint, constraintCount, alignLastLine)

private:
  /// The columns and rows that this many children take up.
  Vec2i Dimensions(int childCount) const;
  float Span(Axis axis, int cellCount) const;
};

}  // namespace Platform
