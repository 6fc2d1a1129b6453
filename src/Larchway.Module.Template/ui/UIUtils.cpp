/*
 * Moves a pivot without moving the rectangle, and finds a canvas camera by walking up the parents.
 */
#include "Larchway.Module.Template/ui/UIUtils.h"

#include "Platform/ui/Canvas.h"

void UIUtils::SetPivot(RectTransform* rectTransform, Vec2 pivot) {
  if (!rectTransform) return;
  const Vec2 size = rectTransform->Size();
  // The position follows the pivot: for a width of 100 and a pivot going from x 0 to 0.5, the
  // shift is -(100 * -0.5) = 50.
  const Vec2 shift = -(size * (rectTransform->Pivot() - pivot));
  rectTransform->SetPivot(pivot);
  Node& node = rectTransform->GetNode();
  const Vec3 position = node.LocalPosition();
  node.SetLocalPosition({position.x + shift.x, position.y + shift.y, position.z});
}

Camera* UIUtils::GetCanvasCamera(const Node* transform) {
  if (!transform) return nullptr;
  for (const Node* at = transform->Parent(); at; at = at->Parent())
    // A nested canvas is drawn by the camera of the outermost one.
    if (const Canvas* canvas = at->Get<Canvas>()) return canvas->Root().camera.Get();
  return nullptr;
}
