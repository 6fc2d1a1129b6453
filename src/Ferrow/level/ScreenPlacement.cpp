/*
 * Turns a screen rectangle into an anchor, size and position for a rect laid out under `parent`.
 */
#include "Ferrow/level/ScreenPlacement.h"

#include "Platform/ui/Canvas.h"

void PlaceOver(RectTransform& rect, const RectTransform& parent, const Rect& screen) {
  const Vec2 local = parent.ScreenToLocalPoint(screen.Center());
  const float scale = parent.GetNode().GetInParents<Canvas>()->ScaleFactor();
  const Rect frame = parent.LocalRect();
  rect.SetAnchors(Vec2(0.5f)).SetPivot(Vec2(0.5f));
  rect.SetSizeDelta(screen.Size() / scale);
  // The anchor is the parent's middle, while `local` counts from its pivot, so the frame's centre
  // is taken off.
  rect.SetAnchoredPosition(local - frame.Center());
}
