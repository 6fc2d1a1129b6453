#pragma once

#include "Platform/core/Math.h"

namespace Platform {
class Camera;
class RectTransform;
}  // namespace Platform

/// How much of a rectangle a camera puts on the screen. The screen runs from (0, 0) to its size in pixels; a corner on
/// the left or bottom edge is on it, one on the right or top edge is not.
namespace Modules::RendererExtensions {

/// Of the rectangle's four world corners.
int CountCornersVisibleFrom(const Platform::RectTransform& rectTransform, const Platform::Camera& camera);
bool IsFullyVisibleFrom(const Platform::RectTransform& rectTransform, const Platform::Camera& camera);
bool IsVisibleFrom(const Platform::RectTransform& rectTransform, const Platform::Camera& camera);
/// Whether the lower or upper left corner is off the screen.
bool IsHasInvisiblePartFromLeft(const Platform::RectTransform& rectTransform, const Platform::Camera& camera);
/// Whether the upper or lower right corner is off the screen.
bool IsHasInvisiblePartFromRight(const Platform::RectTransform& rectTransform, const Platform::Camera& camera);

namespace RectTransformExt {
/// From the lower left world corner, as large as the rectangle's own size times `scale`.
Platform::Rect GetWorldRect(const Platform::RectTransform& rt, Platform::Vec2 scale);
}  // namespace RectTransformExt

}  // namespace Modules::RendererExtensions
