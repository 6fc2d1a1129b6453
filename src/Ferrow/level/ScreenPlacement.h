#pragma once

#include "Platform/Prelude.h"
#include "Platform/ui/RectTransform.h"

/// Where a node is on screen, in the units of the canvas under `parent`, as an anchored position at its centre: so that
/// something lifted onto a canvas of its own lies exactly over what it stands for.
void PlaceOver(RectTransform& rect, const RectTransform& parent, const Rect& screen);
