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

Vec2i Screen::Size() { return surface->size; }

Rect Screen::SafeArea() { return surface->safeArea.value_or(Rect::FromCorners({}, Size())); }

void Screen::SetSize(Vec2i size) {
  surface->size = glm::max(size, Vec2i(1));
  surface->safeArea.reset();
  surface->onChanged.Raise();
}

void Screen::SetSafeArea(const Rect& area) {
  surface->safeArea = area;
  surface->onChanged.Raise();
}

Event<>& Screen::OnChanged() { return surface->onChanged; }

}  // namespace Platform
