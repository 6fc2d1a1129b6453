/*
 * Small helpers for the editor's screens: two pass on to the global `UIUtils`, the others check
 * the keyboard focus and remove list rows.
 */
#include "Pebblegrid_MapTool/editor/UIUtils.h"

#include "Larchway.Module.Template/ui/UIUtils.h"
#include "Platform/ui/EventSystem.h"
#include "Platform/ui/controls/TextField.h"

namespace Pebblegrid::Maptool {

// Without the leading `::` the name would find this namespace first, and the function would call
// itself.
void UIUtils::SetPivot(RectTransform* rectTransform, Vec2 pivot) { ::UIUtils::SetPivot(rectTransform, pivot); }

Camera* UIUtils::GetCanvasCamera(const Node& node) { return ::UIUtils::GetCanvasCamera(&node); }

bool UIUtils::IsTyping() {
  const Node* focused = EventSystem::Focused();
  // The focus may be on nothing, or on a node without a text field; both count as not typing.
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
