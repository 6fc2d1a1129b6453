#include "Platform/ui/UIComponent.h"

#include "Platform/ui/Layout.h"

namespace Platform {

RectTransform& UIComponent::GetRect() const {
  if (!rect) rect = RectTransform::Of(GetNode());
  return *rect;
}

void UIComponent::MarkLayoutDirty() const {
  // A node that only got its rectangle when first drawn would be laid out differently with and without a display.
  Layout::MarkDirty(GetRect().GetNode());
}

}  // namespace Platform
