/*
 * Sets each fitted axis of the rectangle to the minimum or preferred size that `Layout::Measure`
 * reports for this node.
 */
#include "Platform/ui/SizeFitter.h"

#include "Platform/scene/ComponentRegistry.h"
#include "Platform/ui/LayoutGroup.h"

namespace Platform {

REGISTER_COMPONENT(SizeFitter);

void SizeFitter::SetFit(Fit horizontal, Fit vertical) {
  SetLayoutField(horizontalFit, horizontal);
  SetLayoutField(verticalFit, vertical);
}

void SizeFitter::Arrange(Axis axis) {
  const Fit fit = axis == Axis::Horizontal ? horizontalFit : verticalFit;
  if (fit == Fit::None) return;
  // The parent's group has the say here; writing the size as well would undo what it set.
  if (const LayoutGroup* group = LayoutGroup::Placing(GetNode()); group && group->ControlsSize(axis)) return;
  const LayoutSize wanted = Layout::Measure(GetNode(), axis);
  GetRect().SetSize(axis, fit == Fit::Min ? wanted.min : wanted.preferred);
}

}  // namespace Platform
