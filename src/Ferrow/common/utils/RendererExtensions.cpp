/*
 * Tells how much of a UI rectangle a camera shows by projecting its four corners to screen points
 * and testing each against the screen's size. The public checks are different readings of that one
 * set of four answers: a count, all, some, or the two corners of one side.
 */
#include "Ferrow/common/utils/RendererExtensions.h"

#include "Platform/device/Screen.h"
#include "Platform/scene/Camera.h"
#include "Platform/ui/RectTransform.h"

namespace Modules::RendererExtensions {
namespace {

using namespace Platform;

// Used as indices into the corner arrays, so the order must match that of `WorldCorners`.
enum Corner { kLowerLeft, kUpperLeft, kUpperRight, kLowerRight };

/// For each corner, in the order of `RectTransform::WorldCorners`.
std::array<bool, 4> CornersOnScreen(const RectTransform& rectTransform, const Camera& camera) {
  const Vec2 screen(Screen::Size());
  std::array<bool, 4> visible{};
  const std::array<Vec3, 4> corners = rectTransform.WorldCorners();
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vec3 point = camera.WorldToScreenPoint(corners[i]);
    // The lower edge is included and the upper one is not: on a screen 1920 wide, x = 0 is inside
    // and x = 1920 is outside.
    visible[i] = point.x >= 0 && point.x < screen.x && point.y >= 0 && point.y < screen.y;
  }
  return visible;
}

}  // namespace

int CountCornersVisibleFrom(const RectTransform& rectTransform, const Camera& camera) {
  const std::array<bool, 4> visible = CornersOnScreen(rectTransform, camera);
  return static_cast<int>(std::ranges::count(visible, true));
}

bool IsFullyVisibleFrom(const RectTransform& rectTransform, const Camera& camera) {
  return CountCornersVisibleFrom(rectTransform, camera) == 4;
}

bool IsVisibleFrom(const RectTransform& rectTransform, const Camera& camera) {
  return CountCornersVisibleFrom(rectTransform, camera) > 0;
}

bool IsHasInvisiblePartFromLeft(const RectTransform& rectTransform, const Camera& camera) {
  const std::array<bool, 4> visible = CornersOnScreen(rectTransform, camera);
  // One missing corner is enough, even if it left through the top or bottom.
  return !visible[kLowerLeft] || !visible[kUpperLeft];
}

bool IsHasInvisiblePartFromRight(const RectTransform& rectTransform, const Camera& camera) {
  const std::array<bool, 4> visible = CornersOnScreen(rectTransform, camera);
  return !visible[kUpperRight] || !visible[kLowerRight];
}

namespace RectTransformExt {

Rect GetWorldRect(const RectTransform& rt, Vec2 scale) {
  const Vec3 lowerLeft = rt.WorldCorners()[kLowerLeft];
  // The corner is already in world space but the size is the rectangle's own, so `scale` applies
  // to the size alone: 200 by 100 at 0.5 gives 100 by 50.
  return {lowerLeft.x, lowerLeft.y, rt.Size().x * scale.x, rt.Size().y * scale.y};
}

}  // namespace RectTransformExt
}  // namespace Modules::RendererExtensions
