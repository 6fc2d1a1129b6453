#include "Platform/ui/UIComponent.h"

#include "Platform/ui/Layout.h"

namespace Platform {

RectTransform& UIComponent::GetRect() const {
  if (!rect) rect = RectTransform::Of(GetNode());
  return *rect;
}

void UIComponent::MarkLayoutDirty() const { Layout::MarkDirty(GetNode()); }

}  // namespace Platform
