#pragma once

#include "Platform/render/Texture.h"

namespace Platform {

struct TriangleList;

/// Turns the scenes, as they stand, into a picture of the screen's size. None of it needs a display.
namespace Rendering {

/// What a frame costs to show.
struct Cost {
  int drawCalls = 0;
  int triangles = 0;
};

/// Replaces `frame` with what every camera sees, and the overlay on top.
void Compose(TriangleList& frame);
/// Composes a frame without painting it.
Cost Measure();
/// Composes a frame and paints it; `Screenshot().SavePng(path)` makes a file of it.
Texture Screenshot();

/// Whether frames are drawn at all. A run that never shows one, as a play with no display, turns it off; what can
/// only be seen (particles in flight) is then left out, and everything that the game reads goes on as before. It is
/// on from the start and after shutdown.
bool IsAnythingDrawn();
void SetAnythingDrawn(bool isDrawn);

}  // namespace Rendering
}  // namespace Platform
