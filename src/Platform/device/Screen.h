#pragma once

#include "Platform/core/Event.h"
#include "Platform/core/Math.h"

namespace Platform {

/// The surface that the game is shown on, in pixels from its lower left corner. The window keeps it up to date; with
/// no window it is whatever a test sets.
namespace Screen {

/// The size that screens are designed for, and the size until another is set.
inline constexpr Vec2i kReferenceSize{720, 1280};

Vec2i Size();
/// The part that no notch or system bar covers.
Rect SafeArea();
/// Also makes the whole screen safe.
void SetSize(Vec2i size);
void SetSafeArea(const Rect& area);
Event<>& OnChanged();

}  // namespace Screen
}  // namespace Platform
