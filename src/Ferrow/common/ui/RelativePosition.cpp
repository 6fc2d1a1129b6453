/*
 * Places the target once on waking and again on each size change. With x -100, width 200 and
 * pivot.x 0.75, it lands at 50 plus the offset.
 */
#include "Ferrow/common/ui/RelativePosition.h"

#include "Platform/ui/RectTransform.h"

void RelativePosition::Awake() {
  RectTransform::Of(GetNode()).onSizeChanged.Subscribe(this, &RelativePosition::Place);
  Place();
}

void RelativePosition::Place() {
  if (!targetRectTransform) return;
  const Rect r = RectTransform::Of(GetNode()).LocalRect();
  targetRectTransform->GetNode().SetLocalPosition(
      {r.x + r.width * pivot.x + offset.x, r.y + r.height * pivot.y + offset.y, 0});
}
