/*
 * Sizes a grid by the number of placed children and gives each a cell by its index. Measuring and
 * arranging share one count of columns and rows, except that a flexible grid asks for its width
 * without it. That count then depends on the width received, so widths must be settled before
 * heights.
 */
#include "Platform/ui/GridLayout.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {
namespace {

/// Keeps rounding from dropping a column that fits exactly.
constexpr float kFitTolerance = 0.001f;

int DivideRoundingUp(int count, int divisor) { return (count + divisor - 1) / divisor; }

}  // namespace

REGISTER_COMPONENT(GridLayout);

LayoutSize GridLayout::Measure(Axis axis) const {
  int count = 0;
  ForEachPlacedChild([&](const RectTransform&) { ++count; });
  const float border = Along(padding.Total(), axis);
  if (axis == Axis::Horizontal && constraint == Constraint::Flexible) {
    // The final width is not known yet, so it prefers a roughly square grid: 10 children ask for 4
    // columns, but accept one.
    const int squareColumns = static_cast<int>(std::ceil(std::sqrt(count)));
    return {border + Span(axis, std::min(count, 1)), border + Span(axis, squareColumns), -1};
  }
  const Vec2i cells = Dimensions(count);
  const float length = border + Span(axis, axis == Axis::Horizontal ? cells.x : cells.y);
  return {length, length, -1};
}

void GridLayout::Arrange(Axis axis) {
  const std::vector<RectTransform*> children = PlacedChildren();
  const int count = static_cast<int>(children.size());
  const Vec2i cells = Dimensions(count);
  const int perLine = startAxis == Axis::Horizontal ? cells.x : cells.y;
  const bool isAlongLine = axis == startAxis;

  for (int i = 0; i < count; ++i) {
    const int line = i / perLine;
    const int inThisLine = alignLastLine ? std::min(perLine, count - line * perLine) : perLine;
    // With 5 children, 3 to a line, the last line spans 2 cells if aligned by itself, otherwise 3.
    const float first = AlignedStart(axis, Span(axis, isAlongLine ? inThisLine : DivideRoundingUp(count, perLine)));
    const auto steps = static_cast<float>(isAlongLine ? i % perLine : line);
    Place(*children[i], axis, first + steps * Along(cellSize + spacing, axis), Along(cellSize, axis));
  }
}

Vec2i GridLayout::Dimensions(int childCount) const {
  if (childCount == 0) return {};
  int limit = constraintCount;
  if (constraint == Constraint::Flexible) {
    const float pitch = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one is added: width 320 with cells of 100 and
    // spacing 10 gives 330 / 110, three columns.
    limit =
        pitch > 0 ? static_cast<int>((InnerLength(Axis::Horizontal) + spacing.x + kFitTolerance) / pitch) : childCount;
  }
  // At least one, since the count is divided by it next.
  limit = std::clamp(limit, 1, childCount);
  const int other = DivideRoundingUp(childCount, limit);
  // Lines that run the other way may hold all the children before the limit is reached.
  if ((constraint == Constraint::FixedRowCount) == (startAxis == Axis::Horizontal))
    limit = DivideRoundingUp(childCount, other);
  return constraint == Constraint::FixedRowCount ? Vec2i(other, limit) : Vec2i(limit, other);
}

float GridLayout::Span(Axis axis, int cellCount) const {
  return cellCount == 0 ? 0 : static_cast<float>(cellCount) * Along(cellSize + spacing, axis) - Along(spacing, axis);
}

}  // namespace Platform
