/*
 * Stretches one sprite over the screen by taking the screen's corners back through the view.
 */
#include "Pebblegrid_InGame/view/BoardBackdrop.h"

#include "Platform/device/Screen.h"
#include "Platform/render/DrawList.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Pebblegrid {

REGISTER_COMPONENT(BoardBackdrop);

void BoardBackdrop::Draw(DrawList& list) {
  const Affine view = list.View();
  // The corners are already in the space that the view maps from, so no other transform may apply.
  list.SetTransform({});
  list.Draw(sprite, Rect::FromCorners(view.InversePoint({0, 0}), view.InversePoint(Screen::Size())));
}

}  // namespace Pebblegrid
