/*
 * Holds a node's minimum, preferred and flexible size requests and reports them one axis at a
 * time. Each setter returns the element, so calls can be chained. `Measure` passes negative values
 * on unchanged, as its caller needs them to tell that nothing is overridden.
 */
#include "Platform/ui/LayoutElement.h"

#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(LayoutElement);

LayoutElement& LayoutElement::SetMinSize(Vec2 size) {
  SetLayoutField(minSize, size);
  return *this;
}

LayoutElement& LayoutElement::SetPreferredSize(Vec2 size) {
  SetLayoutField(preferredSize, size);
  return *this;
}

LayoutElement& LayoutElement::SetFlexibleSize(Vec2 shares) {
  SetLayoutField(flexibleSize, shares);
  return *this;
}

LayoutElement& LayoutElement::SetIgnoreLayout(bool ignore) {
  SetLayoutField(ignoreLayout, ignore);
  return *this;
}

LayoutSize LayoutElement::Measure(Axis axis) const {
  return {Along(minSize, axis), Along(preferredSize, axis), Along(flexibleSize, axis)};
}

}  // namespace Platform
