/*
 * Holds the size and safe area of the surface and raises one event whenever either is set, even to
 * the same value. `ScreenMetrics::Now` takes a copy for layout to compare later.
 */
#include "Platform/device/Screen.h"

#include "Platform/core/ProcessState.h"

namespace Platform {
namespace {

struct Surface {
  Vec2i size = Screen::kReferenceSize;
  std::optional<Rect> safeArea;
  Event<> onChanged;
};

ProcessState<Surface> surface;

}  // namespace

ScreenMetrics ScreenMetrics::Now() { return {Vec2(Screen::Size()), Screen::SafeArea()}; }

bool ScreenMetrics::IsSameScreen(const ScreenMetrics& other) const {
  // The square of 0.00001 pixels, which spares a square root.
  constexpr float kSizeTolerance = 1e-10f;  // squared pixels
  const Vec2 difference = size - other.size;
  return safeArea == other.safeArea && glm::dot(difference, difference) <= kSizeTolerance;
}

Vec2i Screen::Size() { return surface->size; }

Rect Screen::SafeArea() { return surface->safeArea.value_or(Rect::FromCorners({}, Size())); }

void Screen::SetSize(Vec2i size) {
  // Neither side falls below one pixel: (0, 800) becomes (1, 800).
  surface->size = glm::max(size, Vec2i(1));
  // The old area was measured on the old size. Whoever knows a new one must set it after the size.
  surface->safeArea.reset();
  surface->onChanged.Raise();
}

void Screen::SetSafeArea(const Rect& area) {
  surface->safeArea = area;
  surface->onChanged.Raise();
}

Event<>& Screen::OnChanged() { return surface->onChanged; }

}  // namespace Platform
