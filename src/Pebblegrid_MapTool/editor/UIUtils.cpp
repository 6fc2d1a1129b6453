#include "Pebblegrid_MapTool/editor/UIUtils.h"

#include "Platform/ui/Canvas.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/controls/TextField.h"

namespace Pebblegrid::Maptool {

void UIUtils::SetPivot(RectTransform* rectTransform, Vec2 pivot) {
  if (!rectTransform) return;
  Node& node = rectTransform->GetNode();
  const Vec3 position = node.LocalPosition() - Vec3((rectTransform->Pivot() - pivot) * rectTransform->Size(), 0);
  rectTransform->SetPivot(pivot);
  node.SetLocalPosition(position);
}

Camera* UIUtils::GetCanvasCamera(const Node& node) {
  const Canvas* canvas = node.Parent() ? node.Parent()->GetInParents<Canvas>() : nullptr;
  return canvas ? canvas->Root().camera.Get() : nullptr;
}

bool UIUtils::IsTyping() {
  const Node* focused = EventSystem::Focused();
  const TextField* field = focused ? focused->Get<TextField>() : nullptr;
  return field && field->IsFocused();
}

void UIUtils::Discard(const Component& row) {
  Node& node = row.GetNode();
  node.SetActive(false);
  node.SetParent(nullptr);
  node.Destroy();
}

}  // namespace Pebblegrid::Maptool
