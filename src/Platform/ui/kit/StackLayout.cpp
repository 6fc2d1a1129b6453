/*
 * Takes the largest child per axis as its own size and places every child within the same room, so
 * that they overlap.
 */
#include "Platform/ui/kit/StackLayout.h"

namespace Platform::Kit {

LayoutSize StackLayout::Measure(Axis axis) const {
  LayoutSize largest{0, 0, 0};
  ForEachPlacedChild([&](const RectTransform& child) {
    const LayoutSize size = Layout::Measure(child.GetNode(), axis);
    largest = {std::max(largest.min, size.min), std::max(largest.preferred, size.preferred),
               std::max(largest.flexible, size.flexible)};
  });
  const float border = Along(padding.Total(), axis);
  // Children that prefer 50 and 80 inside a total padding of 88 ask for 168. The flexible share is
  // a weight, not a length, so it gets no border.
  return {largest.min + border, largest.preferred + border, largest.flexible};
}

void StackLayout::Arrange(Axis axis) {
  const float room = InnerLength(axis);
  ForEachPlacedChild([&](RectTransform& child) {
    const LayoutSize size = Layout::Measure(child.GetNode(), axis);
    const bool fills = stretchesChildren || size.flexible > 0;
    // A child of 40 to 60 gets 60 in a room of 100, and 40 in a room of 30, where it sticks out.
    const float length = fills ? room : std::clamp(room, size.min, size.preferred);
    Place(child, axis, AlignedStart(axis, length), length);
  });
}

}  // namespace Platform::Kit
