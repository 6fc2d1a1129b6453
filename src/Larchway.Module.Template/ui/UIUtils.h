#pragma once

#include "Platform/Prelude.h"

namespace Platform {
class Camera;
class Node;
class RectTransform;
}  // namespace Platform

/// Layout helpers that more than one screen needs.
namespace UIUtils {

/// Gives the rectangle another pivot and moves it so that it stays where it is on screen. Nothing for null.
void SetPivot(RectTransform* rectTransform, Vec2 pivot);
/// The camera that draws the canvas around `transform`: that of the nearest canvas above it, not on it. Null when there
/// is no such canvas, or it has no camera.
Camera* GetCanvasCamera(const Node* transform);

}  // namespace UIUtils
