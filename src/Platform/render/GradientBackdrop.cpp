/*
 * Draws a gradient in screen pixels, so neither the camera's view nor the node's transform moves
 * it.
 */
#include "Platform/render/GradientBackdrop.h"

#include "Platform/device/Screen.h"
#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(GradientBackdrop);

GradientBackdrop::GradientBackdrop(std::vector<Color> colors) : colors(std::move(colors)) {
  sortingLayer = SortingLayer::Named("Background");
  // Decides only within the layer, since the layer is compared first.
  sortingOrder = INT16_MIN;
}

void GradientBackdrop::Draw(DrawList& list) {
  list.SetView({});
  list.SetTransform({});
  list.DrawGradient(Rect::FromCorners({}, Screen::Size()), colors);
}

}  // namespace Platform
