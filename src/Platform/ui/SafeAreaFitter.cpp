#include "Platform/ui/SafeAreaFitter.h"

#include "Platform/device/Screen.h"
#include "Platform/scene/ComponentRegistry.h"

namespace Platform {

REGISTER_COMPONENT(SafeAreaFitter);

void SafeAreaFitter::OnEnable() {
  Screen::OnChanged().Subscribe(this, &SafeAreaFitter::Fit);
  Fit();
}

void SafeAreaFitter::OnDisable() { Screen::OnChanged().Unsubscribe(this); }

void SafeAreaFitter::Fit() {
  const Rect safe = Screen::SafeArea();
  const Vec2 screen = Screen::Size();
  GetRect().SetAnchors(safe.Min() / screen, safe.Max() / screen).SetOffsets({}, {});
}

}  // namespace Platform
