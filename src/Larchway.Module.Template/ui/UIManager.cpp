/*
 * Measures the current screen afresh for each answer and scales its pixel insets to the reference
 * canvas, so a new reference resolution counts from the next call.
 */
#include "Larchway.Module.Template/ui/UIManager.h"

bool UIManager::IsTerribleResolution() const { return ScreenMetrics::Now().Aspect() > kTerribleAspect; }

// A reference height of 1920 on a screen 2400 pixels high gives 0.8, so an inset of 100 pixels
// becomes 80 units. A screen without area gives 0 instead of dividing by zero.
float UIManager::ReferencePerPixel(const ScreenMetrics& screen) const {
  return screen.HasArea() ? referenceResolution.y / screen.size.y : 0.f;
}

float UIManager::GetNotchHeight() const {
  const ScreenMetrics screen = ScreenMetrics::Now();
  return screen.TopInset() * ReferencePerPixel(screen);
}

float UIManager::GetSafeAreaStartY() const {
  const ScreenMetrics screen = ScreenMetrics::Now();
  return screen.BottomInset() * ReferencePerPixel(screen);
}

void UIManager::SetResolution(Vec2 resolution) {
  referenceResolution = resolution;
  eventChangeResolution.Raise(resolution);
}

void UIManager::FixedUpdate() {
  // Nobody asked, so the stored orientation stays as it was.
  if (!eventOrientation.HasListeners()) return;
  const Vec2 size = ScreenMetrics::Now().size;
  const ScreenOrientation now = size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  if (CurrentOrientationLandscapeOrPortrait == now) return;
  // Stored before the event, so a listener that reads the field sees the new orientation.
  CurrentOrientationLandscapeOrPortrait = now;
  eventOrientation.Raise(now);
}
