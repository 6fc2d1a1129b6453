#pragma once

#include "Platform/Prelude.h"

/// Gestures on the running board, fed to the real input queue. Each steps the few frames that it takes.
namespace Pebblegrid::BoardPointer {

/// Presses on a cell, moves by so many cells in a straight line, and lets go.
void Drag(Vec2i from, Vec2 cells);
void Swap(Vec2i from, Vec2i to);
void Tap(Vec2i cell);

}  // namespace Pebblegrid::BoardPointer
