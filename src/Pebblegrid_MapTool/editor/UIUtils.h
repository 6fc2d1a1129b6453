#pragma once

#include "Platform/Prelude.h"
#include "Platform/scene/Component.h"

namespace Platform {
class Camera;
class Node;
class RectTransform;
}  // namespace Platform

namespace Pebblegrid::Maptool::UIUtils {

/// Changes the pivot and leaves the rectangle where it is on screen.
void SetPivot(RectTransform* rectTransform, Vec2 pivot);
/// The camera of the nearest canvas above the node, or null.
Camera* GetCanvasCamera(const Node& node);
/// Whether a text field has the keyboard, so that keys are not shortcuts.
bool IsTyping();
/// Destroys a row of a list, which gives up its room and its clicks at once.
void Discard(const Component& row);

}  // namespace Pebblegrid::Maptool::UIUtils
